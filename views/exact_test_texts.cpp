// The detailed results as texts: the exact r-test, its interval and the least-squares line, with
// what the approximate limits of the report mean for the verdict.
#include "views/exact_test_texts.h"

#include "stats/exact_inference.h"
#include "stats/pearson.h"
#include "views/number_format.h"

#include <cmath>
#include <cstdint>

namespace soukan {
namespace {

// Words the exact r-test as rows of label and figure, followed by notes in sentences.
// exactTestTexts gives the same rows in the same order for every result, with a dash where a value
// was not calculated, and then picks the notes that apply. Numbers pass through figure or count;
// the verdict has a short form for its row, and a note that sets the report's wording against the
// exact one when the two disagree.
std::string figure(double value)
{
    // Student's t of a perfect line.
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    return formatNumberForJoin(value);
}

std::string count(int value)
{
    // The value has to fit in 16 bits, so at most 32767, to come through the cast unchanged.
    return formatNumberForJoin(static_cast<std::int16_t>(value));
}

std::string exactVerdictText(RTestVerdict verdict)
{
    // There is no default case, so a compiler can warn when a verdict is added and not handled
    // here; NotCorrelated leaves the switch for the final return.
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return "危険率１％で有意（H1 を採択）";
    case RTestVerdict::CorrelatedAt5Percent:
        return "危険率５％で有意（H1 を採択）";
    case RTestVerdict::NotCorrelated:
        break;
    }
    return "有意ではない（H0 は棄却されない）";
}

// What the designed report's verdict lines say, in short.
std::string reportSays(RTestVerdict verdict)
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return "危険率１％で相関関係がある";
    case RTestVerdict::CorrelatedAt5Percent:
        return "危険率５％で相関関係がある";
    case RTestVerdict::NotCorrelated:
        break;
    }
    return "相関関係がない";
}

std::string exactSays(RTestVerdict verdict, double p)
{
    // The ｐ value is formatted once, by the same helper as its row, so the sentence and the row
    // show the same figure.
    const std::string pText = "（ｐ ＝ " + figure(p) + "）";
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return "危険率１％で有意です" + pText + "。ｘ と ｙ の間に相関関係があるといえます。";
    case RTestVerdict::CorrelatedAt5Percent:
        return "危険率５％で有意ですが、１％では有意ではありません" + pText +
               "。危険率５％で、ｘ と ｙ の間に相関関係があるといえます。";
    case RTestVerdict::NotCorrelated:
        break;
    }
    return "危険率５％でも有意ではありません" + pText + "。";
}

} // namespace

ExactTestTexts exactTestTexts(const ExactRTestResult &exact, const CorrelationTestResult &designed)
{
    const std::string none = "―";
    ExactTestTexts texts;
    const auto row = [&texts](const char *label, const std::string &value) {
        texts.rows.emplace_back(label, value);
    };
    row("標本相関係数　ｒ", figure(exact.r));
    row("決定係数　ｒ²", figure(exact.rSquared));
    row("サンプルサイズ　ｎ", count(exact.n));
    row("自由度", count(exact.df));
    row("検定統計量　ｔ", exact.hasTTest ? figure(exact.t) : none);
    row("ｐ値（両側）", exact.hasTTest ? figure(exact.p) : none);
    row("正確な ｒ（0.01）", exact.hasTTest ? figure(exact.rCritical01) : none);
    row("正確な ｒ（0.05）", exact.hasTTest ? figure(exact.rCritical05) : none);
    row("ｐ値による判断", exact.verdict ? exactVerdictText(*exact.verdict) : none);
    // The interval has its own condition, apart from hasTTest: with n = 3 the ｔ rows can be filled
    // while this one shows the explanation instead of limits.
    row("母相関係数の95％信頼区間",
        exact.interval ? figure(exact.interval->lower) + " ～ " + figure(exact.interval->upper)
                       : std::string("―（ｎが４以上のときに求めます）"));
    row("回帰直線　ｙ ＝ ａ ＋ ｂχ の ａ", figure(exact.intercept));
    row("回帰直線　ｙ ＝ ａ ＋ ｂχ の ｂ", figure(exact.slope));

    // Without a ｔ test there is no exact verdict to explain or compare, so this note stands alone
    // and the function returns early. Its wording is for n = 2 only.
    if (!exact.hasTTest) {
        texts.notes.emplace_back("ｎ ＝ 2（自由度 0）ではｔ検定ができません。2点はいつも一直線上に"
                                 "あるので、ｒ は必ず 1 か -1 になります。報告の「H0 を採択する」"
                                 "も、相関がないことを示したのではありません。");
        return texts;
    }
    // An empty optional never equals a verdict, so this note appears only when the test really
    // gave one.
    if (exact.verdict == RTestVerdict::NotCorrelated)
        texts.notes.emplace_back("ｐ値が 0.05 以上なので、帰無仮説 H0 は棄却されません。"
                                 "つまり「相関があるとはいえない」"
                                 "（相関がないことを示したのではない）ということです。");
    // Both verdicts must exist before they are dereferenced. For n = 10 the approximate 5% limit
    // is 1.96／√9 ＝ 0.653 and the exact one about 0.632, so r = 0.64 is significant by the exact
    // test but not by the report, and the note is added.
    if (exact.verdict && designed.verdict && *exact.verdict != *designed.verdict)
        texts.notes.push_back("報告の ｒ（0.01）＝ " + figure(designed.rCritical01) +
                              " と ｒ（0.05）＝ " + figure(designed.rCritical05) +
                              " は近似の式 2.576／√(ｎ＋1) と 1.96／√(ｎ－1) による値で、"
                              "報告の判断は「" +
                              reportSays(*designed.verdict) +
                              "」です。ｔ分布による正確な検定では、" +
                              exactSays(*exact.verdict, exact.p));
    return texts;
}

} // namespace soukan
