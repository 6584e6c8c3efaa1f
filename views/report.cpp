// The report's lines; in the literals, ideographic spaces are written as \u3000 so that they can
// be told from the one-byte spaces beside them.
#include "views/report.h"

#include "views/palette.h"
#include "views/surface.h"

#include <cstdint>

namespace soukan {
namespace {

// The runs of spaces in these labels are the layout. Each figure is written straight after its
// label on the same line, so a space added or removed here shifts the figure on the surface.
const char *const kTitle = "  相 関 係 数 に 関 す る 検 定 （ｒ検定）";
const char *const kNullHypothesis = " 帰無仮説  H0   :\u3000 母相関係数は0である";
const char *const kAlternativeHypothesis = " 対立仮説  H1   :\u3000 母相関係数は0ではない";
const char *const kCoefficientLabel = "標本相関係数    ｒ＝  ";
const char *const kSampleSizeLabel = " サンプルサイズ  ｎ＝  ";
const char *const kDegreesLabel = " 自由度\u3000\u3000\u3000\u3000  \u3000＝  ";
const char *const kCritical01Label = " ｒ（0.01）＝\u3000";
const char *const kCritical05Label = " ｒ（0.05）＝\u3000";
const char *const kDecisionLabel = "統計的判断\u3000： ";

const char *const kAcceptH1 = "対立仮説  H1 を採択する";
const char *const kAcceptH0 = "帰無仮説  H0 を採択する";
const char *const kRisk1Percent = "（\u3000危険率\u3000１％）";
const char *const kRisk5Percent = "（\u3000危険率\u3000５％）";
// Nine ideographic spaces, as many characters as the two risk texts have, so the line is still
// written when no risk applies. In the summaries it trims to nothing and drops out.
const char *const kNoRisk = "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000";
const char *const kCorrelated = "つまり\u3000ｘ と ｙ の間に相関関係がある";
const char *const kNotCorrelated = "つまりｘとｙとの間に相関関係がない";

// The last three lines of a report; a result without a verdict writes them empty.
struct VerdictLines
{
    // Empty strings rather than null: drawTestReport passes these pointers to writeLine, and an
    // Item builds a std::string from them.
    const char *decision = "";
    const char *risk = "";
    const char *meaning = "";
};

VerdictLines verdictLines(const std::optional<RTestVerdict> &verdict)
{
    if (!verdict)
        return {};
    switch (*verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return {kAcceptH1, kRisk1Percent, kCorrelated};
    case RTestVerdict::CorrelatedAt5Percent:
        return {kAcceptH1, kRisk5Percent, kCorrelated};
    case RTestVerdict::NotCorrelated:
        return {kAcceptH0, kNoRisk, kNotCorrelated};
    }
    // Reached only by a value that no case names; it gives the same empty lines as a missing
    // verdict.
    return {};
}

} // namespace

TestReport readTestReport()
{
    TestReport report;
    const PairReadResult read = readPairs();
    if (read.error) {
        report.problem = *read.error;
        return report;
    }
    // Stored before the test's outcome is looked at, so the pairs are there even when r is
    // undefined. Only a failed read leaves them empty.
    report.pairs = read.pairs;
    report.result = computeCorrelationTest(read.pairs);
    if (report.result.undefinedReason)
        report.problem = *report.result.undefinedReason;
    return report;
}

void drawTestReport(Surface &surface, const CorrelationTestResult &result)
{
    // Written before any setting is made, so this blank line takes its height from the font the
    // surface already holds.
    surface.writeLine();
    surface.setFontSize(12);
    surface.setInkColour(paletteColour(9));
    // Nothing below turns bold off, so every later line is bold as well, and the surface is still
    // bold on return.
    surface.setFontBold(true);
    surface.writeLine(kTitle);
    surface.writeLine();
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(0));
    surface.writeLine(kNullHypothesis);
    surface.writeLine(kAlternativeHypothesis);
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(2));
    surface.writeLine();
    surface.writeText(kCoefficientLabel);
    surface.writeLine(result.r);
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(0));
    surface.writeLine();
    surface.writeText(kSampleSizeLabel);
    // The cast names the number's kind, since Item rejects a plain int. The count must fit 16
    // bits, at most 32767; the degrees of freedom below follow the same rule.
    surface.writeLine(static_cast<std::int16_t>(result.n));
    surface.writeText(kDegreesLabel);
    surface.writeLine(static_cast<std::int16_t>(result.df));
    surface.writeText(kCritical01Label);
    surface.writeLine(result.rCritical01);
    surface.writeText(kCritical05Label);
    surface.writeLine(result.rCritical05);

    // Without a verdict all three texts are empty, but the decision label and the line breaks are
    // still written.
    const VerdictLines lines = verdictLines(result.verdict);
    surface.writeLine();
    surface.setFontSize(9);
    surface.setInkColour(paletteColour(0));
    surface.writeText(kDecisionLabel);
    surface.writeLine(lines.decision);
    surface.setFontSize(12);
    surface.setInkColour(paletteColour(4));
    surface.writeLine(lines.risk);
    surface.writeLine(lines.meaning);
}

} // namespace soukan
