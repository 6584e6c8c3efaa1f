// The fixed texts the windows show besides their designed controls: context-menu entries, the
// About window, the fixed captions of 「詳しい検定結果」 and the file dialogs of the exports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace soukan::texts {

// The data entry grid's own context menu; the shortcut's text is added after each entry.
inline constexpr std::string_view kUndo = "元に戻す(&U)";
inline constexpr std::string_view kRedo = "やり直し(&R)";
inline constexpr std::string_view kCut = "切り取り(&T)";
inline constexpr std::string_view kCopy = "コピー(&C)";
inline constexpr std::string_view kPaste = "貼り付け(&P)";
inline constexpr std::string_view kDelete = "削除(&D)";
inline constexpr std::string_view kSelectAll = "すべて選択(&A)";
inline constexpr std::string_view kCopyWholeData = "データ全体をコピー(&W)";

// The names the views' drawings go by: a print's document, an export's file name and dialog.
inline constexpr std::string_view kDiagramDocument = "相関図";
inline constexpr std::string_view kTableDocument = "相関表";
inline constexpr std::string_view kReportDocument = "検定結果";
inline constexpr std::string_view kVerdictPictureDocument = "検定結果の絵";

// The picture boxes' exports.
inline constexpr std::string_view kCopyImage = "画像をコピー(&C)";
inline constexpr std::string_view kSaveImage = "画像として保存(&S)…";
inline constexpr std::string_view kSavePdf = "PDF として保存(&P)…";
inline constexpr std::string_view kPngFilter = "PNG 画像 (*.png)";
inline constexpr std::string_view kPng2xFilter = "PNG 画像・2 倍の大きさ (*.png)";
inline constexpr std::string_view kSvgFilter = "SVG 画像・拡大しても粗くならない形式 (*.svg)";
inline constexpr std::string_view kPdfFilter = "PDF ファイル (*.pdf)";
inline constexpr std::string_view kDialogLookIn = "保存する場所：";
inline constexpr std::string_view kDialogFileName = "ファイル名：";
inline constexpr std::string_view kDialogFileType = "ファイルの種類：";
inline constexpr std::string_view kDialogSave = "保存(&S)";
inline constexpr std::string_view kDialogCancel = "キャンセル";
// The file dialogs' titles: 「「相関図」を画像として保存」, 「「相関図」を PDF として保存」.
std::string saveImageTitle(std::string_view view);
std::string savePdfTitle(std::string_view view);

// The results as text, for a worksheet, a mail or a screen reader's user (検定 and its
// 「詳しい検定結果」).
inline constexpr std::string_view kCopyResultText = "結果をテキストでコピー(&T)";

// Data entry's own menu: the grid back as it was, and files by the platform's dialog.
inline constexpr std::string_view kUndoGrid = "元に戻す(&U)";
inline constexpr std::string_view kOpenFile = "ファイルを開く(&O)…";
inline constexpr std::string_view kExportCsv = "CSV として書き出す(&V)…";
inline constexpr std::string_view kOpenFileTitle = "データファイルを開く";
inline constexpr std::string_view kExportCsvTitle = "データを CSV として書き出す";
inline constexpr std::string_view kDataFileFilter =
    "データファイル (*.txt *.csv *.tsv *.dat);;すべてのファイル (*)";
inline constexpr std::string_view kCsvFilter = "CSV ファイル (*.csv)";
inline constexpr std::string_view kDialogOpen = "開く(&O)";

// 相関図's regression line.
inline constexpr std::string_view kShowRegression = "回帰直線を表示(&L)";

// 検定's 「詳しい検定結果」 window and the way to it.
inline constexpr std::string_view kExactTestTitle = "詳しい検定結果";
inline constexpr std::string_view kExactTestHeading =
    "ｔ分布による正確な検定（報告と同じ ｒ から）";
inline constexpr std::string_view kExactTestAction = "詳しい結果(&D)…";
inline constexpr std::string_view kExactTestToolTip =
    "計算のあと、右クリック（または Shift+F10）の「詳しい結果…」で、ｔ分布による正確な検定"
    "（ｐ値、正確な臨界値、信頼区間）と回帰直線を見られます";

// Every small window's close button.
inline constexpr std::string_view kClose = "閉じる(&C)";

// The browser edition's additions to the data entry window: a file of the device in and the grid
// out as a download (the context menu), and the folders Drive1 offers besides the open one.
inline constexpr std::string_view kLoadFromFile = "ファイルから読み込む…";
inline constexpr std::string_view kWriteToFile = "ファイルに書き出す…";
inline constexpr std::string_view kAppFolder = "アプリのフォルダー";
inline constexpr std::string_view kOpenFolder = "フォルダーを開く…";
// The name a download of the grid is offered under when ファイル名： is empty.
inline constexpr std::string_view kDownloadName = "データ.txt";

// The About window.
inline constexpr std::string_view kAboutAction = "このソフトについて(&A)";
inline constexpr std::string_view kAboutTitle = "このソフトについて";
inline constexpr std::string_view kAboutName = "soukan（相関）\n相関図・相関表と相関関係の検定";
inline constexpr std::string_view kAboutLicence =
    "MIT ライセンス（Expat）。無保証です。条文は /usr/share/doc/soukan/copyright にあります。";
inline constexpr std::string_view kAboutFontsHeading = "フォント";
inline constexpr std::string_view kAboutPicturesHeading = "判断の絵の数学者";
inline constexpr std::string_view kAboutPictures =
    "開始：ライプニッツ（ドイツ 1646～1716）\n"
    "危険率１％：カルダーノ（イタリア 1501～1576）\n"
    "危険率５％：ガリレオ・ガリレイ（イタリア 1564～1642）\n"
    "相関なし：オイラー（スイス 1707～1783）\n"
    "絵はこのソフトのプログラム（tools/make_verdict_pictures.cpp）が描いたもので、同じライセンス"
    "です。";
inline constexpr std::string_view kAboutFileFormatHeading = "データファイルの形式";
inline constexpr std::string_view kAboutFileFormat =
    "1行に1つの値、χ と ｙ の交互、CP932、行末 CR LF、最大120行。"
    "名前が .csv・.tsv のファイルと UTF-16 のファイルは χ と ｙ の列として読みます"
    "（3列以上なら、列を選ぶ画面が開きます）。"
    "詳しくはマニュアル（man soukan）と README.md の「ファイルの形式」"
    "（導入したときは /usr/share/doc/soukan/README.md）にあります。";
// What the desktop offers beside the designed windows, by menu and key.
inline constexpr std::string_view kAboutAdditionsHeading = "画面のボタンのほかにできること";
inline constexpr std::string_view kAboutAdditions =
    "表計算ソフトからコピーした表を欄に貼り付け（Ctrl+V）、データファイルを画面にドロップ。\n"
    "データ入力の右ボタンのメニュー：元に戻す（Ctrl+Z、表全体を1回分）、ファイルを開く…、"
    "CSV として書き出す…、欄のメニューの「データ全体をコピー」。\n"
    "相関図・相関表・検定の絵の右ボタンのメニュー：画像をコピー（Ctrl+C）、"
    "画像として保存…（PNG、SVG）、PDF として保存…。\n"
    "相関図の「回帰直線を表示」、検定の報告の「詳しい結果…」（ｔ分布による正確な検定）と"
    "「結果をテキストでコピー」。\n"
    "ブラウザ版：同じ画面を Chromebook や iPad のブラウザで使えます（README.md "
    "の「ブラウザ版」）。";
// What the browser edition offers beside the designed windows: its menus open by a long press
// too, it saves images as PNG only, and a PDF comes from the browser's print dialog.
inline constexpr std::string_view kAboutWebAdditions =
    "表計算ソフトからコピーした表を欄に貼り付け（Ctrl+V）、データファイルを画面にドロップ。\n"
    "右ボタンのメニュー（長押しでも開きます）。データ入力：元に戻す（Ctrl+Z、表全体を1回分）、"
    "ファイルから読み込む…、ファイルに書き出す…、欄のメニューの「データ全体をコピー」。\n"
    "相関図・相関表・検定の絵：画像をコピー（Ctrl+C）、画像として保存…（PNG）。"
    "PDF は「印刷」（Ctrl+P）で開く画面から保存できます。\n"
    "相関図の「回帰直線を表示」、検定の報告の「詳しい結果…」（ｔ分布による正確な検定）と"
    "「結果をテキストでコピー」。\n"
    "一度開いたあとはネットワークなしでも動きます。Chromebook ではアプリとしてインストールでき、"
    "iPad ではホーム画面に追加できます。";
// The browser edition ships its licences beside the page.
inline constexpr std::string_view kAboutWebLicence =
    "MIT ライセンス（Expat）。無保証です。フォントの IPA フォントライセンスは fonts/ にあります。";
// 「バージョン 1.2.3」.
std::string aboutVersion(std::string_view version);

// The small window that asks which columns of a wider file are χ and ｙ.
inline constexpr std::string_view kColumnChoiceTitle = "χ と ｙ の列を選ぶ";
inline constexpr std::string_view kColumnChoiceHeading = "読み込む列を選んでください";
inline constexpr std::string_view kColumnChoiceX = "χ の列：";
inline constexpr std::string_view kColumnChoiceY = "ｙ の列：";
inline constexpr std::string_view kColumnChoiceLoad = "読み込む";
inline constexpr std::string_view kColumnChoiceCancel = "キャンセル";
// 「「身体測定.csv」には 3 つの列があります。…」.
std::string columnChoiceIntro(std::string_view file, std::size_t columns);
// One column in the lists: 「2 列目：身長（153, 160, 148.5 …）」, its heading and first values.
std::string columnChoiceEntry(std::size_t index, std::string_view heading,
                              const std::vector<std::string> &firstValues);
// Which build of the browser edition runs: 「ブラウザ版（ビルド 20261220-093015）」.
std::string aboutWebBuild(std::string_view build);
// The face that screen and paper write in: the designed one, or the substitute that stands in.
std::string aboutFonts(std::string_view designed, std::string_view used);

// The browser edition's own texts: where the work file is kept, and the page after 終了.
inline constexpr std::string_view kStorageUnavailable =
    "このブラウザーではデータを保存できません（プライベートブラウズなど）。\n"
    "入力したデータは、このタブを開いている間だけ使えます。";
// The stored work file would not be read back: it is left untouched, and this tab keeps nothing.
inline constexpr std::string_view kStorageUnreadable =
    "ブラウザーに保存した作業ファイルを読み込めませんでした。\n"
    "保存されているデータはそのまま残します。"
    "入力したデータは、このタブを開いている間だけ使えます。";
inline constexpr std::string_view kStorageFull =
    "ブラウザーの保存領域がいっぱいで、作業ファイルを保存できませんでした。\n"
    "入力したデータは画面に残っています。";
// 終了 whose emptied work file the storage refused: the stored one is what the next start reads.
inline constexpr std::string_view kStorageQuitFailed =
    "ブラウザーの保存領域に書けなかったため、作業ファイルを空にできませんでした。\n"
    "次に開いたとき、最後に保存できたデータがもう一度表に入ります。";
inline constexpr std::string_view kStorageBusy =
    "このソフトは別のタブでも開かれています。\n"
    "データが混ざらないよう、別のタブを閉じるまで、このタブでは使えません。";
inline constexpr std::string_view kApplicationEnded = "終了しました。";
inline constexpr std::string_view kStartAgain = "もう一度始める(&S)";
// The title bar's close button of a window on the page, as screen readers name it.
inline constexpr std::string_view kCloseWindow = "閉じる";

} // namespace soukan::texts
