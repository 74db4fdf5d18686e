// The notices the game shows above any screen: a panel with a title, two lines of text and a
// hint that a touch closes it; the plain panel carries text the game writes in the small font.
#include "PackTable.h"
#include "Style.h"

namespace respack {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 170;

struct NoticeWords {
    const char* name;
    const char* zh[2];
    const char* en[2];
};

const NoticeWords kNotices[] = {
    {"notice/save_damaged.png",
     {"存档无法读取。", "已保留一份副本，游戏重新开始。"},
     {"Your saved game could not be read.", "A copy was kept; the game starts afresh."}},
    {"notice/save_failed.png",
     {"游戏无法保存。", "上次的存档仍在，下次存档时再试。"},
     {"Your game could not be saved.", "The last good save is kept; it tries again later."}},
    {"notice/pack_damaged.png",
     {"部分游戏图片无法读取，不会显示。", "重新安装游戏即可修复。"},
     {"Some of the game's pictures could not be read.", "They are left out; reinstalling mends them."}},
};

void drawFrame(Canvas& c, const Lang& lang)
{
    panel(c, 4, 18, kWidth - 8, kHeight - 22, lang.pick("提示", "NOTICE"));
    TextStyle hint = caption(16);
    hint.fill = palette::khaki;
    c.textIn(lang.pick("轻触继续", "Touch to continue"), 20, kHeight - 38, kWidth - 40, 22, hint);
}

void drawNotice(Canvas& c, const Lang& lang, const NoticeWords& words)
{
    drawFrame(c, lang);
    TextStyle line = caption(24);
    line.maxWidth = kWidth - 48;
    for (int i = 0; i < 2; ++i)
        c.textIn(lang.pick(words.zh[i], words.en[i]), 24, 40 + i * 40, kWidth - 48, 36, line);
}

} // namespace

void addNotices(Table& table)
{
    table.push_back(picture("notice/panel.png", Kind::Png, kWidth, kHeight, true, drawFrame));
    for (const NoticeWords& words : kNotices)
        table.push_back(picture(words.name, Kind::Png, kWidth, kHeight, true,
                                [&words](Canvas& c, const Lang& l) { drawNotice(c, l, words); }));
}

} // namespace respack
