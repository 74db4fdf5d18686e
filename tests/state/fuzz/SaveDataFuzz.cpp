// Any store file, however damaged or edited, loads without undefined behaviour and leaves every
// index, state and count in the range the game uses; the store it leaves reads back the same.
#include "engine/core/Settings.h"
#include "state/GameState.h"
#include "state/SaveData.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& storeFile()
{
    // Removed when the fuzzer exits.
    static const game_test::TempDir scratch;
    static const std::string file = scratch.file("settings.txt");
    return file;
}

void require(bool ok)
{
    if (!ok)
        std::abort();
}

template <class Table>
void requireEach(const Table& table, int lo, int hi)
{
    for (int v : table)
        require(v >= lo && v <= hi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& file = storeFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    resetGameState();
    engine::Settings::shared().setReporter([](const std::string&) {});
    engine::Settings::shared().open(file);
    readData();

    require(GameGun_Index >= 0 && GameGun_Index < kGunCount);
    require(GameEqul_Index >= 0 && GameEqul_Index <= 2);
    require(GameDifficulty >= 0 && GameDifficulty <= 2);
    require(CJ_xunzhang >= 0 && CJ_xunzhang <= 5);
    require(GameHpNum >= 0 && GameHpNum <= kMaxCount);
    require(GameMoney >= 0 && GameMoney <= kMaxCount);
    for (int count : {dead_npc, head_npc, hit_zd, CJ_deadNpcNum, CJ_baooHead})
        require(count >= 0 && count <= kMaxCount);
    requireEach(EveryDay[0], 0, kMaxCount);
    requireEach(shop_button_index, kSlotInUse, kSlotNotBought);
    requireEach(SaveGameXing, 0, 3);
    requireEach(GameLevelSuf, kLevelOpen, kLevelLocked);
    requireEach(gun_zd, 0, kMaxCount);
    for (float wear : gun_mosun)
        require(std::isfinite(wear) && wear >= 0.0f && wear <= 1.0f);
    // Whatever was read is now saved with the marker and reads back unchanged.
    if (engine::Settings::shared().canSave()) {
        const int gold = GameMoney;
        const auto rounds = gun_zd;
        resetGameState();
        engine::Settings::shared().open(file);
        readData();
        require(GameMoney == gold && gun_zd == rounds);
    }
    ::unlink(file.c_str());
    for (int n = 0; n < engine::Settings::kDamagedCopies; ++n)
        ::unlink(engine::Settings::damagedCopy(file, n).c_str());
    return 0;
}
