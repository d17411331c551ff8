// The bots' tuning: the authored asset keeps the limits the bot brain relies on and its profiles rise
// steadily from the first difficulty level to the last, with the ultra profile above them all; a level
// outside the profile list picks the nearest end of it.

#include "AIParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AIProfile.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/storage/Fields.h"

using Morvent::AIParameters;
using Morvent::AIProfile;

namespace {

// Expected damage per second of one bot shooting at the player without pause.
float PlayerDamagePerSecond(const AIParameters& ai, const AIProfile& p) {
    // Holds the authored bot tuning to fixed limits and to steady growth, then checks reading,
    // defaults and level lookup on small JSON texts. The authored asset is reached through a
    // shared instance, released before and after its test so that no state passes between tests;
    // the other tests use local objects. Each profile is checked alone first and then against the
    // level before it. Levels are compared by expected damage per second, accuracy times mean
    // damage over the seconds between shots: accuracy 0.1, damage 2 to 4 and a fire rate of 0.2
    // give 0.1 * 3 / 0.2 = 1.5.
    return p.Accuracy() * (p.Damage().x + p.Damage().y) / 2.0f / ai.FireRate();
}

// Serves both the listed profiles and the ultra profile. It uses non-fatal checks, so one run
// reports each broken limit, and the caller's trace tells which profile it was.
void ExpectProfileWithinLimits(const AIProfile& p) {
    EXPECT_GT(p.DetectRange(), 0.0f);
    EXPECT_GT(p.PursuitTime(), 0.0f);
    EXPECT_GE(p.VisionTimeToPursuit(), 0.0f);
    EXPECT_GE(p.DamageTimeToPursuit(), 0.0f);
    // Chances may sit on either end of 0..1; only the accuracy against the player must also be
    // above 0, which is checked separately.
    for (float chance : {p.Accuracy(), p.AccuracyToAI(), p.Team1UltraChance(), p.Team2UltraChance()}) {
        EXPECT_GE(chance, 0.0f);
        EXPECT_LE(chance, 1.0f);
    }
    EXPECT_GT(p.Accuracy(), 0.0f) << "a bot that never hits the player is no opponent";
    // Damage is a range from x to y, and equal ends are allowed. A minimum and an accuracy above 0
    // also keep the damage per second above 0, which matters because the next level's gain is
    // divided by it.
    EXPECT_GT(p.Damage().x, 0.0f);
    EXPECT_LE(p.Damage().x, p.Damage().y);
    EXPECT_GT(p.DamageToAI().x, 0.0f);
    EXPECT_LE(p.DamageToAI().x, p.DamageToAI().y);
}

}  // namespace

TEST(AIParametersContent, TheAuthoredTuningKeepsItsLimitsAndRisesLevelByLevel) {
    // Drops an instance left by an earlier test, so that the checks run on the authored asset and
    // not on changed values.
    AIParameters::ReleaseInstance();
    const AIParameters* ai = Morvent::Global::AIParameters();
    ASSERT_NE(ai, nullptr) << "assets/Parameters/AIParameters.json must exist and load";
    EXPECT_GT(ai->SpeedMultiplier(), 0.0f);
    // As a cosine, 0.1 is an angle of about 84 degrees. Both ends of the range are excluded, so
    // neither 0 nor 180 degrees is accepted.
    EXPECT_GT(ai->SightRange(), -1.0f);
    EXPECT_LT(ai->SightRange(), 1.0f) << "a cosine: 1 or more would see nothing";
    // The damage per second divides by this value, so 0 would make the comparisons below
    // meaningless.
    EXPECT_GT(ai->FireRate(), 0.0f);
    EXPECT_GE(ai->EnemyDamageBonusChance(), 0.0f);
    EXPECT_LE(ai->EnemyDamageBonusChance(), 1.0f);
    // The multiplier matters only if the bonus can occur, so a chance of 0 may go with a
    // multiplier of 0, as in the defaults.
    if (ai->EnemyDamageBonusChance() > 0.0f) {
        EXPECT_GT(ai->EnemyDamageBonusMultiplier(), 0.0f);
    }

    ASSERT_GE(ai->Profiles().size(), 3u) << "an adaptive curve needs a few levels";
    // Null on the first level, which has nothing to be compared with. After the loop it points to
    // the last listed profile, and the ultra checks rely on that. It points into the shared
    // instance, so it must not be used after the release at the end.
    const AIProfile* previous = nullptr;
    for (std::size_t level = 0; level < ai->Profiles().size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const AIProfile& p = ai->Profiles()[level];
        ExpectProfileWithinLimits(p);
        if (previous != nullptr) {
            EXPECT_GE(p.DetectRange(), previous->DetectRange());
            EXPECT_GE(p.PursuitTime(), previous->PursuitTime());
            // The two delays run the other way from the ranges: a higher level may not take longer
            // to start its pursuit.
            EXPECT_LE(p.VisionTimeToPursuit(), previous->VisionTimeToPursuit());
            EXPECT_LE(p.DamageTimeToPursuit(), previous->DamageTimeToPursuit());
            EXPECT_GE(p.Team2UltraChance(), previous->Team2UltraChance());
            // Both sides use the same fire rate, so it cancels out and the gain measures accuracy
            // times mean damage. Raising accuracy from 0.2 to 0.3 at equal damage gives 1.5,
            // inside the allowed band of 1.1 to 2.
            const float gain = PlayerDamagePerSecond(*ai, p) / PlayerDamagePerSecond(*ai, *previous);
            EXPECT_GT(gain, 1.1f) << "each level is felt";
            EXPECT_LT(gain, 2.0f) << "no level doubles the pressure at once";
        }
        previous = &p;
    }
    // The first level gives a new player time to react: one bot takes well over ten seconds to kill a
    // body of 100 health; the top level still leaves a few seconds.
    EXPECT_LT(PlayerDamagePerSecond(*ai, ai->Profiles().front()), 5.0f);
    // Against 100 health, 5 damage per second means 20 seconds to a kill and 20 damage per second
    // means 5 seconds.
    EXPECT_LT(PlayerDamagePerSecond(*ai, ai->Profiles().back()), 20.0f);

    SCOPED_TRACE("ultra profile");
    ExpectProfileWithinLimits(ai->UltraProfile());
    // The ultra profile is measured against the last listed level and may equal it.
    EXPECT_GE(PlayerDamagePerSecond(*ai, ai->UltraProfile()), PlayerDamagePerSecond(*ai, *previous));
    EXPECT_GE(ai->UltraProfile().DetectRange(), previous->DetectRange());
    AIParameters::ReleaseInstance();
}

TEST(AIParameters, ReadsEveryFieldAndPicksTheLevelsProfileOrTheNearestEnd) {
    AIParameters ai;
    // The second profile and the ultra profile give only their detection range, so this also shows
    // that a profile with absent fields still loads. The differing ranges of 10, 20 and 99 tell
    // the profiles apart below.
    ASSERT_TRUE(Engine::FromJsonText(R"({
        "speedMultiplier": 4.5, "sightRange": 0.25, "fireRate": 0.2,
        "profiles": [{"detectRange": 10, "pursuitTime": 3, "visionTimeToPursuit": 0.5, "damageTimeToPursuit": 0.75,
                      "accuracy": 0.1, "accuracyToAI": 0.2, "damage": {"x": 2, "y": 4},
                      "damageToAI": {"x": 5, "y": 6}, "team1UltraChance": 0.05, "team2UltraChance": 0.06},
                     {"detectRange": 20}],
        "ultraProfile": {"detectRange": 99},
        "enemyDamageBonusChance": 0.3, "enemyDamageBonusMultiplier": 1.5})",
                                     ai)
                    .ok);
    EXPECT_FLOAT_EQ(ai.SpeedMultiplier(), 4.5f);
    EXPECT_FLOAT_EQ(ai.SightRange(), 0.25f);
    EXPECT_FLOAT_EQ(ai.FireRate(), 0.2f);
    EXPECT_FLOAT_EQ(ai.UltraProfile().DetectRange(), 99.0f);
    EXPECT_FLOAT_EQ(ai.EnemyDamageBonusChance(), 0.3f);
    EXPECT_FLOAT_EQ(ai.EnemyDamageBonusMultiplier(), 1.5f);
    const AIProfile& first = ai.Profiles().at(0);
    EXPECT_FLOAT_EQ(first.PursuitTime(), 3.0f);
    EXPECT_FLOAT_EQ(first.VisionTimeToPursuit(), 0.5f);
    EXPECT_FLOAT_EQ(first.DamageTimeToPursuit(), 0.75f);
    EXPECT_FLOAT_EQ(first.Accuracy(), 0.1f);
    EXPECT_FLOAT_EQ(first.AccuracyToAI(), 0.2f);
    EXPECT_EQ(first.Damage(), Engine::Vector2(2, 4));
    EXPECT_EQ(first.DamageToAI(), Engine::Vector2(5, 6));
    EXPECT_FLOAT_EQ(first.Team1UltraChance(), 0.05f);
    EXPECT_FLOAT_EQ(first.Team2UltraChance(), 0.06f);

    struct Case {
        int level;
        float detectRange;
    };
    // With two profiles the valid levels are 0 and 1: levels 2 and 9 fall back to the second
    // profile and -1 to the first.
    for (const Case& c : {Case{0, 10}, Case{1, 20}, Case{2, 20}, Case{9, 20}, Case{-1, 10}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(ai.GetProfile(c.level), nullptr);
        EXPECT_FLOAT_EQ(ai.GetProfile(c.level)->DetectRange(), c.detectRange);
    }
    // Without profiles there is no nearest end to fall back to, so the lookup gives null and a
    // caller has to check for it.
    EXPECT_EQ(AIParameters().GetProfile(0), nullptr) << "no profiles";
}

TEST(AIParameters, UnsetFieldsKeepTheirDocumentedDefaults) {
    AIParameters ai;
    // An empty object is valid input, not an error; each value below comes from the defaults.
    ASSERT_TRUE(Engine::FromJsonText("{}", ai).ok);
    EXPECT_FLOAT_EQ(ai.SpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(ai.SightRange(), 0.1f);
    EXPECT_FLOAT_EQ(ai.FireRate(), 0.1f);
    EXPECT_FLOAT_EQ(ai.EnemyDamageBonusChance(), 0.0f);
    EXPECT_FLOAT_EQ(ai.EnemyDamageBonusMultiplier(), 0.0f);
    EXPECT_TRUE(ai.Profiles().empty());
}
