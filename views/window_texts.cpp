// The texts of views/window_texts.h that are made of parts.
#include "views/window_texts.h"

namespace soukan::texts {

// Joins fixed Japanese wording with names, counts and values supplied by the caller, and returns
// each result as a new UTF-8 string. Views are copied into std::string first, because + does not
// join a string with a string_view.
std::string saveImageTitle(std::string_view view)
{
    return "「" + std::string(view) + "」を画像として保存";
}

std::string savePdfTitle(std::string_view view)
{
    return "「" + std::string(view) + "」を PDF として保存";
}

std::string aboutVersion(std::string_view version)
{
    return "バージョン " + std::string(version);
}

std::string columnChoiceIntro(std::string_view file, std::size_t columns)
{
    return "「" + std::string(file) + "」には " + std::to_string(columns) +
           " つの列があります。\nχ と ｙ に入れる列を選んでください。";
}

std::string columnChoiceEntry(std::size_t index, std::string_view heading,
                              const std::vector<std::string> &firstValues)
{
    // The index counts from 0 and the text from 1.
    std::string entry = std::to_string(index + 1) + " 列目";
    if (!heading.empty())
        entry += "：" + std::string(heading);
    // Joined apart from the entry so that an empty result drops the brackets too: index 0 with no
    // heading and the values 5 and 7 gives 「1 列目（5, 7 …）」, with no values just 「1 列目」.
    std::string values;
    for (const std::string &value : firstValues) {
        if (!values.empty())
            values += ", ";
        values += value;
    }
    if (!values.empty())
        entry += "（" + values + " …）";
    return entry;
}

std::string aboutWebBuild(std::string_view build)
{
    return "ブラウザ版（ビルド " + std::string(build) + "）";
}

std::string aboutFonts(std::string_view designed, std::string_view used)
{
    // The substitute and its licence are named only when the two names differ.
    if (used == designed)
        return "画面と印刷の文字：" + std::string(designed);
    // On Debian the designed Windows font is not there; the substitute is what users see.
    return "画面と印刷の文字：「" + std::string(designed) + "」の代わりに " + std::string(used) +
           "（IPA フォント、パッケージ fonts-ipafont-gothic、IPA フォントライセンス v1.0）";
}

} // namespace soukan::texts
