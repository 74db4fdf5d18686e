// HostBridge: the game's calls into the host application's bridge class
// "kelvarin/smsPack/JniTestHelper". Each goes to the host as (method, args) through
// engine::Platform::hostCommand; the host does what it likes with it and answers nothing.
#pragma once

#include <string>
#include <utility>

// Host command codes passed to setSMS.
constexpr int kHostPlay = 203;          // play pressed; level cleared
constexpr int kHostPause = 205;         // level paused
constexpr int kHostQuitAsked = 206;     // quit dialog opened, after 300
constexpr int kHostMoreGames = 208;
constexpr int kHostRate = 209;
constexpr int kHostQuit = 300;          // quit dialog opened; quitting confirmed

extern const char* const kBridgeClass;   // "kelvarin/smsPack/JniTestHelper"

// The bridge methods, their JNI signatures and the arguments as the host receives them.
struct BridgeMethod {
    const char* name;
    const char* signature;
};
extern const BridgeMethod kSetSMS;          // setSMS (I)V, args: the code in decimal
extern const BridgeMethod kMoreGames;       // MoreGames ()V, no args
extern const BridgeMethod kShowTipDialog;   // showTipDialog (String, String)V, args: see tipDialogArgs
extern const BridgeMethod kQuitGame;        // QuitGame (I)V, args: the value in decimal

void setSMS(int code);
void MoreGames();
void showTipDialog(const std::string& title, const std::string& message);
void QuitGame(int value);

// showTipDialog's two strings travel as title, the separator '\x1f', message.
constexpr char kArgSeparator = '\x1f';
std::string tipDialogArgs(const std::string& title, const std::string& message);
std::pair<std::string, std::string> splitTipDialogArgs(const std::string& args);
