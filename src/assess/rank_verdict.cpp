/*
 * Turns the growth value and grades into the closing text of a school's report. gradeAptitude
 * picks the first aptitude row whose range holds the growth value, appends its text and stores its
 * grade. appendRankVerdict adds that grade to skillGrade and looks up the sum in kRankRows. The
 * rank texts are written once for 力敏, and renameSchool swaps in the requested school's name,
 * walking the GBK text one character at a time.
 */
#include "assess/rank_verdict.h"

#include <cstdint>

#include "main_window/main_window_controls.h"
#include "text/values.h"

namespace vardel {

namespace {

// Rows run from the highest range down, each meeting the next at its end, and gradeAptitude takes
// the first row that matches.
struct AptitudeRow {
  double from;   // reached within NumberTolerance
  double below;  // stays below only when more than NumberTolerance under it
  const char* text;
  std::int32_t grade;
};

// clang-format off
constexpr AptitudeRow kAptitudeRows[] = {
    {2.5, 3, "该英雄本身资质（魔尊转世）,", 100},
    {2, 2.5, " 该英雄本身资质（天生奇才）,", 90},
    {1.9, 2, " 该英雄本身资质（天赋异禀）,", 85},
    {1.8, 1.9, " 该英雄本身资质（成长优秀）,", 80},
    {1.7, 1.8, " 该英雄本身资质（成长不错）,", 75},
    {1.6, 1.7, " 该英雄本身资质（成长良好）,", 70},
    {1.5, 1.6, " 该英雄本身资质（成长一般）,", 65},
    {1.4, 1.5, " 该英雄本身资质（成长不好）,", 60},
    {1.3, 1.4, "哎呀,先天的发育不良！夭折了！,", 50},
};
// clang-format on

struct RankRow {
  // Matched exactly: sums run in steps of 5 from 110 to 200, so any other sum of 105 or more has
  // no row.
  std::int32_t gradeSum;
  const char* text;  // as written for 力敏
};

// clang-format off
constexpr RankRow kRankRows[] = {
    {200, " 后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（武神下凡）的水平,本门精髓以你的资质能运用得（唯我独尊）, 武神下凡,天赋异禀再加上卓越的技能组合，已经有神号的象征，唯我独尊有何难？\r\n"},
    {195, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（武学大家）的水平,本门精髓以你的资质能运用得（神乎其技）,武学大家,天资聪颖,优秀的技能组合让你独步于武林大会!\r\n"},
    {190, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（一代宗师）的水平,本门精髓以你的资质能运用得（登峰造极）, 一代宗师, 天赋优秀 技能组合也不错,攒够RP值,一样也能问鼎武林大会！\r\n"},
    {185, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（门派长老）的水平,本门精髓以你的资质能运用得（炉火纯青）,本流派的门派长老,天赋跟技能都是优秀的,可能是技能未能完美,运气跟RP值,攒够后终有出头日\r\n"},
    {180, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（巅峰进阶首席弟子）的水平,本门精髓以你的资质能运用得（融会贯通）, 本流派的巅峰进阶首席弟子,天赋跟技能都不错,跟门派长老差距的可能是天赋,也或许是一些关键技能的缺失、RP游戏、RP不能少. \r\n"},
    {175, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（优秀首席弟子）的水平,本门精髓以你的资质能运用得（技能娴熟）作为本流派的优秀首席弟子。有可能是技能组合未到巅峰,也可能是天赋上的的差距,这种差距解决的办法就是通过合理的洗点,收费技能搭配、职业选择、来扬长避短.\r\n"},
    {170, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（巅峰进阶亲传弟子）的水平,本门精髓以你的资质能（巧妙运用）,因此在众多此流派弟子中,在与你同水平的阶层英雄交手不落下风,互有胜负,恃强凌弱, 是你保持胜率的关键,越级挑战,胜负尤未知也！\r\n"},
    {165, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力能算力敏流派（巅峰亲传弟子）的水平,本门精髓以你的资质能运用得（驾轻就熟）,因此在众多此流派弟子中, 通过自己的合理搭配,扬长避短,必有属于自己的一片天。在以后的道路上秉持着软的欺硬的跑的原则。\r\n"},
    {160, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（优秀亲传弟子）的水平,本门精髓以你的资质能（游刃有余）本阶层的英雄众多,跟同阶层的看RP,还需要合理的搭配,职业选择来发挥自己所长。如此方能发挥此号极限. \r\n"},
    {155, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（普通亲传弟子）的水平,本门精髓以你的资质（一点就通）本流派此阶层门徒众多,要想脱颖而出。还需发掘自身特长,物尽其用是原则,恃强凌弱,保胜率. \r\n"},
    {150, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸亲传弟子）的水平,本门精髓以你的资质（得心应手）, 因此在众多此流派弟子中,你（聪明才智）,江湖险恶,你总能逢凶化吉,但还需谨慎行事,需知人外有人天外有天！\r\n"},
    {145, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（巅峰内门弟子）的水平,本门精髓以你的资质（熟练灵活）,纵观武林,现在奇才也不少了,运气好的话还是能够,杀杀人,放放火滴！\r\n"},
    {140, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（优秀内门弟子）的水平,本门精髓以你的资质（熟练有余）,技能组合虽不完美,但是RP爆发的时候,孰人能料？还需精心搭配适合自己特点的职业等.\r\n"},
    {135, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（普通入门弟子）的水平,本门精髓以你的资质已经（登堂入室）,入门弟子,莫轻易与比自己高阶的英雄争锋。通过合理的搭配来发挥自身的极限,有望达到高阶的水准\r\n"},
    {130, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸入门弟子）的水平,本门精髓以你的资质只能（略微知晓）欺负一下比你低阶的英雄是你胜率提升的法宝。武林大会冠军什么的,有点难度\r\n"},
    {125, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸入门弟子）的水平,本门精髓以你的资质只能（略知一二）,因此在众多此流派弟子中,你（资质太平庸）,江湖险恶,要谨慎行事！做人要懂得知足常乐,安分守己。做一个低阶杀戮者吧\r\n"},
    {120, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸跟班学徒）的水平,本门精髓以你的资质只能（略知皮毛）,作为一个跟班学徒,鸭梨十分巨大,所以莫持个人之勇挑衅比你功力深厚的英雄。\r\n"},
    {115, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（普通外门弟子）的水平,本门精髓以你的资质（初窥门庭）,面对众多大侠,三脚猫的功夫,实在难登大雅之堂。所以打不赢就回避,力求自保。\r\n"},
    {110, ",后天技能组合达到了修炼力敏流派的要求,在卧虎藏龙的江湖中,你的实力只能算力敏流派（平庸外门弟子）的水平,本门精髓以你的资质只能（似懂非懂）不求闻达于诸侯,但求休闲耍功夫。\r\n"},
};
// clang-format on

// Every sum below this gets the verdict that the growth is too low.
constexpr std::int32_t kLowestRankedSum = 105;
constexpr const char* kGrowthTooLowText =
    "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n";

// The texts are written for this school; the others take their own name in its place.
constexpr std::string_view kTextSchool = "力敏";

// In GBK, a byte from 0x81 to 0xFE opens a two-byte character.
bool isGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace

void gradeAptitude(FormAccess& form, double growthValue, SchoolResults& results) {
  for (const AptitudeRow& row : kAptitudeRows) {
    // Example: a growth value of 1.95 fails the first two rows and lands in the 1.9 to 2 row,
    // which appends the 天赋异禀 text with grade 85. Values below 1.3, or at 3 and above beyond
    // NumberTolerance, match no row.
    if (NumGe(growthValue, row.from) && NumLt(growthValue, row.below)) {
      form.appendText(kMainWindow, kSchoolReportBox, row.text);
      results.aptitudeGrade = row.grade;
      return;
    }
  }
}

std::optional<Text> rankText(SchoolId school, std::int32_t gradeSum) {
  // Every sum under 105 gets the growth-too-low text. Sums from 105 to 109 fall through to the
  // table and find nothing.
  if (gradeSum < kLowestRankedSum) return renameSchool(kGrowthTooLowText, schoolName(school));
  for (const RankRow& row : kRankRows)
    if (row.gradeSum == gradeSum) return renameSchool(row.text, schoolName(school));
  return std::nullopt;
}

void appendRankVerdict(FormAccess& form, const SchoolResults& results, SchoolId school) {
  // Example: skillGrade 85 plus aptitudeGrade 90 gives 175, the 优秀首席弟子 row.
  const std::int32_t gradeSum = results.skillGrade + results.aptitudeGrade;
  std::optional<Text> text = rankText(school, gradeSum);
  // With no rank text, the separator is skipped as well.
  if (!text) return;
  form.appendText(kMainWindow, kSchoolReportBox, *text);
  form.appendText(kMainWindow, kSchoolReportBox, results.reportSeparator);
}

Text renameSchool(std::string_view text, std::string_view name) {
  Text renamed;
  for (std::size_t i = 0; i < text.size();) {
    // The comparison happens only where a character starts, because the loop advances by whole
    // characters. That is what stops a trail byte followed by a lead byte from matching.
    if (text.substr(i, kTextSchool.size()) == kTextSchool) {
      renamed += name;
      i += kTextSchool.size();
      continue;
    }
    // A lead byte that is the very last byte has no partner, so it is copied alone.
    const std::size_t length = isGbkLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    renamed.append(text.substr(i, length));
    i += length;
  }
  return renamed;
}

}  // namespace vardel
