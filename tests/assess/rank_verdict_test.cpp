/*
 * Tests how the school verdict is written. gradeAptitude turns a growth value into an aptitude
 * grade and phrase. appendRankVerdict adds the skill and aptitude grades, picks the school's rank
 * text for the sum and follows it with the report separator. renameSchool must replace whole
 * characters only.
 */
#include "assess/rank_verdict.h"

#include <gtest/gtest.h>

#include "assess_fixture.h"
#include "main_window/main_window_controls.h"

namespace vardel {
namespace {

using testing::AssessFixture;

const Text kSeparator = "\r\n-----------------------------------\r\n";

class RankVerdictTest : public AssessFixture {
 protected:
  Text report() const { return text(kSchoolReportBox); }
  // Each call starts from an empty report, so the text returned is this verdict alone.
  Text verdict(SchoolId school, std::int32_t skillGrade, std::int32_t aptitudeGrade) {
    type(kSchoolReportBox, "");
    records.school.reportSeparator = kSeparator;
    records.school.skillGrade = skillGrade;
    records.school.aptitudeGrade = aptitudeGrade;
    appendRankVerdict(form, records.school, school);
    return report();
  }
};

TEST_F(RankVerdictTest, AptitudeBoundsAllowTheNumberTolerance) {
  struct Case {
    double growth;
    Text text;
    std::int32_t grade;
  };
  // 1.99999995 still counts as 2 and 2.49999995 already reaches the band graded 100, while
  // 1.9999999 falls one band lower: the bounds give way by at least 5e-8 but less than 1e-7.
  const Case cases[] = {
      {2.0, " 该英雄本身资质（天生奇才）,", 90},
      {1.99999995, " 该英雄本身资质（天生奇才）,", 90},
      {1.9999999, " 该英雄本身资质（天赋异禀）,", 85},
      {2.49999995, "该英雄本身资质（魔尊转世）,", 100},
      {1.75, " 该英雄本身资质（成长不错）,", 75},
      {1.3, "哎呀,先天的发育不良！夭折了！,", 50},
      {1.29, "", 0},
      {3.0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.growth);
    // Each case appends after a fixed prefix and starts from grade 0, so a growth outside every
    // band, such as 1.29 or 3.0, shows as nothing written and the grade left at 0.
    type(kSchoolReportBox, "bonus,");
    records.school.aptitudeGrade = 0;
    gradeAptitude(form, c.growth, records.school);
    EXPECT_EQ(report(), "bonus," + c.text);
    EXPECT_EQ(records.school.aptitudeGrade, c.grade);
  }
}

TEST_F(RankVerdictTest, GradeSumSelectsTheRankTextFollowedByTheSeparator) {
  // The sum picks the text: 200, 185 and 110 give three different ranks; the top rank opens with a
  // space, the others with a comma.
  EXPECT_EQ(
      verdict(SchoolId::LiMin, 100, 100),
      " 后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（武神下凡）的水平,本门精髓以你的资质能运用得（唯我独尊）, 武神下凡,天赋异禀再加上卓越的技能组合，已经有神号的象征，唯我独尊有何难？\r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::LiMin, 95, 90),
      ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（门派长老）的水平,本门精髓以你的资质能运用得（炉火纯青）,本流派的门派长老,天赋跟技能都是优秀的,可能是技能未能完美,运气跟RP值,攒够后终有出头日\r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::LiMin, 60, 50),
      ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸外门弟子）的水平,本门精髓以你的资质只能（似懂非懂）不求闻达于诸侯,但求休闲耍功夫。\r\n" +
          kSeparator);
  // Below 105: the growth is too low, whatever the skills.
  EXPECT_EQ(
      verdict(SchoolId::LiMin, 100, 0),
      "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::LiMin, 0, 0),
      "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n" +
          kSeparator);
}

TEST_F(RankVerdictTest, SumsWithoutARankWriteNothing) {
  // 105 itself and 181 fall between ranks, so the report stays empty; the too-low text applies
  // only below 105.
  EXPECT_EQ(verdict(SchoolId::LiMin, 55, 50), "");  // 105
  EXPECT_EQ(verdict(SchoolId::MinSu, 91, 90), "");  // 181
}

TEST_F(RankVerdictTest, OtherSchoolsTakeTheirNameEverywhere) {
  EXPECT_EQ(
      verdict(SchoolId::LiSu, 65, 75),
      ",后天技能组合达到了修炼力速流派的要求,在卧虎藏龙的江湖中,你的实力只能算力速流派（优秀内门弟子）的水平,本门精髓以你的资质（熟练有余）,技能组合虽不完美,但是RP爆发的时候,孰人能料？还需精心搭配适合自己特点的职业等.\r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::MinSu, 100, 100),
      " 后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力能算敏速流派（武神下凡）的水平,本门精髓以你的资质能运用得（唯我独尊）, 武神下凡,天赋异禀再加上卓越的技能组合，已经有神号的象征，唯我独尊有何难？\r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::ShuiTong, 70, 90),
      ",后天技能组合达到了修炼水桶流派的要求,在卧虎藏龙的江湖中,你的实力只能算水桶流派（优秀亲传弟子）的水平,本门精髓以你的资质能（游刃有余）本阶层的英雄众多,跟同阶层的看RP,还需要合理的搭配,职业选择来发挥自己所长。如此方能发挥此号极限. \r\n" +
          kSeparator);
  EXPECT_EQ(
      verdict(SchoolId::ShuiTong, 40, 0),
      "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼水桶派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n" +
          kSeparator);
  // Every sum from 0 to 200 is tried for the other three schools. rankText gives nothing for sums
  // without a rank, and no text it gives may still name 力敏.
  for (SchoolId school : {SchoolId::LiSu, SchoolId::MinSu, SchoolId::ShuiTong})
    for (std::int32_t sum = 0; sum <= 200; ++sum)
      if (std::optional<Text> text = rankText(school, sum)) {
        EXPECT_EQ(text->find("力敏"), Text::npos) << sum;
      }
}

TEST(RenameSchoolTest, MatchesOnlyWholeCharacters) {
  // B0C1 A6C3 F4A1: the bytes of 力敏 (C1 A6 C3 F4) straddle three characters.
  const Text straddling = "\xB0\xC1\xA6\xC3\xF4\xA1";
  // A bytewise search would find 力敏 from the second byte; the unchanged result shows the search
  // steps over whole two-byte characters.
  EXPECT_EQ(renameSchool(straddling, "水桶"), straddling);
  EXPECT_EQ(renameSchool("a力敏b力敏", "力速"), "a力速b力速");
}

}  // namespace
}  // namespace vardel
