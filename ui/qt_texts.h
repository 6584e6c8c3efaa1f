// Qt's own texts (file dialogs, the standard menus of text boxes, message box buttons) in Japanese.
#pragma once

namespace soukan {

// Loads Qt's Japanese translation whatever the desktop's language: every text of this application
// is Japanese, and a file dialog or a text box menu in English beside it would be the odd one out.
// False when the translation is not installed (the texts stay Qt's English).
bool installJapaneseQtTexts();

} // namespace soukan
