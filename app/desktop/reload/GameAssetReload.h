// GameAssetReload: what the game drops or rebuilds when the live reload reports a changed
// designer's file: the world's tables and texts at once, the cached tables on their next
// use, the prebuilt layouts of the current side when a screen is next shown (or at once on
// F5), and the running battle restarted in place for a map, wave or door file.
#pragma once

#include "launcher/AssetWatcher.h"

class GameAssetReload : public launcher::AssetReloader {
public:
    void assetChanged(const std::string& assetName, launcher::AssetKind kind) override;
    void showScreenAgain() override;

    // Battles restarted by reloads so far (a map, wave or door file changed, or F5 in a battle).
    int battleRestarts() const { return battleRestarts_; }

private:
    void reloadWorldTable(const std::string& assetName);
    void rebuildLayoutsOfThisSide();
    bool restartBattle();

    int battleRestarts_ = 0;
};
