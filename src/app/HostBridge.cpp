/*
 * Turns each call to the host into a method name and one argument string for hostCommand: numbers
 * travel in decimal, and the dialog's two strings are joined by tipDialogArgs, which
 * splitTipDialogArgs undoes.
 */
#include "app/HostBridge.h"

#include "engine/core/Platform.h"

const char* const kBridgeClass = "kelvarin/smsPack/JniTestHelper";

const BridgeMethod kSetSMS {"setSMS", "(I)V"};
const BridgeMethod kMoreGames {"MoreGames", "()V"};
const BridgeMethod kShowTipDialog {"showTipDialog", "(Ljava/lang/String;Ljava/lang/String;)V"};
const BridgeMethod kQuitGame {"QuitGame", "(I)V"};

void setSMS(int code)
{
    engine::Platform::shared().hostCommand(kSetSMS.name, std::to_string(code));
}

void MoreGames()
{
    engine::Platform::shared().hostCommand(kMoreGames.name, "");
}

void showTipDialog(const std::string& title, const std::string& message)
{
    engine::Platform::shared().hostCommand(kShowTipDialog.name, tipDialogArgs(title, message));
}

void QuitGame(int value)
{
    engine::Platform::shared().hostCommand(kQuitGame.name, std::to_string(value));
}

std::string tipDialogArgs(const std::string& title, const std::string& message)
{
    return title + kArgSeparator + message;
}

std::pair<std::string, std::string> splitTipDialogArgs(const std::string& args)
{
    // The first separator cuts, so a message may contain that character but a title may not.
    const std::size_t cut = args.find(kArgSeparator);
    // Without a separator the whole string counts as the title and the message is empty.
    if (cut == std::string::npos)
        return {args, ""};
    return {args.substr(0, cut), args.substr(cut + 1)};
}
