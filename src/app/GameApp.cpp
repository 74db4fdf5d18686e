#include "app/GameApp.h"

bool GameApp::launched()
{
    return true;
}

void GameApp::wentToBackground() {}

void GameApp::cameToForeground() {}

void GameApp::destroyed() {}
