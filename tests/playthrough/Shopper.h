// Shopper: a player between battles in the gun store. With the money it has it buys the
// guns that the story has opened (saving up for the cheapest one coins buy), carries the four
// best, upgrades their damage with diamonds, raises the player level and the skills with the
// coins beyond those savings, always through the store screen's own buttons and dialogs (so
// the real rules charge and save). It keeps a few coins for the battle's paid reloads. Every purchase is checked: the money goes down by exactly the price
// and the bought thing is there.
#pragma once

#include <string>
#include <vector>

class NUIStoreLayer;

namespace playthrough {

class Shopper {
public:
    static constexpr int kCoinReserve = 300;

    // One purchase or change on the store on show; returns what it did ("" when there is
    // nothing left it wants and can pay). Call again on a later frame for the next.
    std::string shopOnce(NUIStoreLayer* store);

    // Purchases whose money or result did not match the store's rules.
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<std::string>& bought() const { return bought_; }

private:
    std::string buyAGun(NUIStoreLayer* store);
    std::string carryTheBestGuns(NUIStoreLayer* store);
    std::string upgradeACarriedGun(NUIStoreLayer* store);
    std::string raiseThePlayer(NUIStoreLayer* store);
    std::string raiseASkill(NUIStoreLayer* store);
    void expectSpent(const std::string& what, int coinsBefore, int diamondsBefore, int coins, int diamonds);

    std::vector<std::string> faults_;
    std::vector<std::string> bought_;
};

} // namespace playthrough
