#include "hosts/common/Skill.h"

#include <algorithm>

namespace hosts {

namespace {

Skill perfectSkill()
{
    Skill s;
    s.name = "perfect";
    s.perfect = true;
    return s;
}

// Each profile from the table's base values; see docs/balance.md for the figures' sources.
Skill person(const char* name, float reaction, float search, float fittsB, float touchScatter, float headFirst,
             int lookDelay, float loopGain, float believedSway, float reach, float tremor, float breathFrom, float judgement, float early,
             float kitBelow, int glanceEvery)
{
    Skill s;
    s.name = name;
    s.reaction = reaction;
    s.search = search;
    s.fittsB = fittsB;
    s.touchScatter = touchScatter;
    s.headFirst = headFirst;
    s.lookDelay = lookDelay;
    s.loopGain = loopGain;
    s.believedSway = believedSway;
    s.reach = reach;
    s.wristSpeed = reach / 15;    // the whole reach in a quarter second
    s.tremor = tremor;
    s.breathFrom = breathFrom;
    s.steadySpeed = 1.5f * judgement;
    s.judgement = judgement;
    s.early = early;
    s.kitBelow = kitBelow;
    s.glanceEvery = glanceEvery;
    return s;
}

} // namespace

const std::vector<Skill>& skillProfiles()
{
    //                                reaction search fittsB scatter head delay gain  sway reach  tremor  breath judge early kit  glance
    static const std::vector<Skill> profiles {
        person("novice", 0.32f, 1.6f,  0.20f, 12.0f, 0.25f, 14, 0.06f, 35, 0.20f, 0.006f,  1e9f, 4.0f, 0.30f, 0.15f, 180),
        person("casual", 0.27f, 0.8f,  0.17f,  9.0f, 0.60f, 11, 0.07f, 50, 0.30f, 0.004f,  120,  2.5f, 0.15f, 0.25f, 120),
        person("expert", 0.22f, 0.35f, 0.12f,  7.0f, 0.90f,  8, 0.09f, 65, 0.40f, 0.0025f, 50,   1.2f, 0.04f, 0.35f,  60),
        perfectSkill(),
    };
    return profiles;
}

const Skill* findSkill(const std::string& name)
{
    const std::vector<Skill>& all = skillProfiles();
    const auto it = std::find_if(all.begin(), all.end(), [&name](const Skill& s) { return s.name == name; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace hosts
