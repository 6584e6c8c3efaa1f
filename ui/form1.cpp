// The data entry window; every place and size is the designed one in twips, divided by 15.
#include "ui/form1.h"

#include "data/byte_file.h"
#include "data/csv_file.h"
#include "data/data_file.h"
#include "data/file_names.h"
#include "data/grid.h"
#include "data/work_file.h"
#include "ui/about_window.h"
#include "ui/box_input.h"
#include "ui/column_choice_window.h"
#include "ui/dir_list_box.h"
#include "ui/drive_list_box.h"
#include "ui/file_drop.h"
#include "ui/file_list_box.h"
#include "ui/focus_frame.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/grid_editing.h"
#include "ui/message_box.h"
#include "ui/window_builder.h"
#include "views/messages.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace soukan {

// Fills a grid of text boxes from data files and writes it back out, and opens the two modal
// views. The views receive only the exit procedure and the printer, never the grid, so the grid
// goes to the work file first and a view opens only once that write has succeeded. Loading,
// dropping and clearing run inside GridEditing::changeWholeGrid, which makes each of them one
// undoable step together with the file name box. Dir1's folder is the reference point for typed
// names, the dialogs and File1. Methods that fail show their own message, so callers just stop.
Form1::Form1(std::function<void()> quit, QWidget *parent)
    : DesignedWindow(windowBackground(form1Table()), EscapeKey::Closes, std::move(quit), parent)
{
    setUpWindow(this, form1Table());
    buildControls();
    // The focus starts on a button, not in a grid box, so a stray key at start-up changes no data.
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Drive1, &DriveListBox::changed, this, &Form1::Drive1_Change);
    connect(Dir1, &DirListBox::changed, this, &Form1::Dir1_Change);
    connect(Dir1, &DirListBox::openFailed, this, [this](const FileError &error) {
        showMessage(this, fileErrorMessage(error, FileAction::OpenFolder));
    });
    acceptFileDrops(this, [this](const std::string &path) { loadDroppedFile(path); });

    new FocusFrame(this);
    // The undo action calls m_editing and registers a callback with it, so this has to come after
    // buildControls, which creates it.
    addDataActions();
    addAboutAction(this);

    Form1_Load();
}

void Form1::buildControls()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    const BuiltControls built = soukan::buildControls(this, form1Table());
    Shape1 = built.get<QWidget>("Shape1");
    Shape2 = built.get<QWidget>("Shape2");
    Shape3 = built.get<QWidget>("Shape3");
    Label1 = built.get<QLabel>("Label1");
    Label2 = built.get<QLabel>("Label2");
    Label3 = built.get<QLabel>("Label3");
    Label4 = built.get<QLabel>("Label4");
    Label7 = built.get<QLabel>("Label7");
    for (int i = 0; i < 4; ++i)
        Label6.append(built.get<QLabel>(QStringLiteral("Label6(%1)").arg(i)));
    // One Label5 for every two boxes: 60 pairs make 120 boxes and 60 labels.
    for (int i = 0; i < static_cast<int>(kGridBoxes) / 2; ++i)
        Label5.append(built.get<QLabel>(QStringLiteral("Label5(%1)").arg(i)));
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i) {
        QLineEdit *box = built.get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
        keepOnOneLine(box);
        takeHalfWidthNumbers(box);
        keepWithinAFileLine(box, this);
        Text1.append(box);
    }
    txtTargetFile = built.get<QLineEdit>("txtTargetFile");
    // GridEditing hooks up the boxes in its constructor, so the loop above must have filled Text1.
    // txtTargetFile must have been looked up too: with a null pointer the file name would be left
    // out of undo.
    m_editing = new GridEditing(Text1, this, txtTargetFile);

    keepOnOneLine(txtTargetFile);
    // A line edit takes dropped text itself, so without this a file dropped here would not reach
    // the window. The grid boxes get the same from GridEditing's event filter.
    passFileDropsToWindow(txtTargetFile);
    Drive1 = built.get<DriveListBox>("Drive1");
    Dir1 = built.get<DirListBox>("Dir1");
    File1 = built.get<FileListBox>("File1");
    Command1 = built.get<QPushButton>("Command1");
    Command2 = built.get<QPushButton>("Command2");
    Command3 = built.get<QPushButton>("Command3");
    Command4 = built.get<QPushButton>("Command4");
    Command5 = built.get<QPushButton>("Command5");
    Command6 = built.get<QPushButton>("Command6");
}

// Runs outside changeWholeGrid, so the work file's contents arrive as the starting state and leave
// nothing to undo.
void Form1::Form1_Load()
{
    // A first start has no work file yet: an empty grid, not an error.
    fillGridFromFile(WorkFile::name, MissingFile::Ignore);
}

void Form1::Command1_Click()
{
    if (writeGridToWorkFile())
        openScatterWindow();
}

void Form1::Command2_Click()
{
    quit();
}

void Form1::Command3_Click()
{
    if (writeGridToWorkFile())
        openTableWindow();
}

void Form1::Command4_Click()
{
    // Clearing box by box would look like typing and end the undo; as one change, the old grid and
    // file name come back together.
    m_editing->changeWholeGrid([this] { clearGrid(); });
}

void Form1::Command5_Click()
{
    if (const std::optional<std::string> path = namedDataFile(FileAction::Read))
        loadDataFile(*path);
}

bool Form1::loadDataFile(const std::string &path)
{
    // changeWholeGrid runs the function before it returns, so the result can come back through a
    // captured local. After a failed or cancelled load it stays false.
    bool loaded = false;
    m_editing->changeWholeGrid([this, &path, &loaded] { loaded = fillGridFromFile(path); });
    refreshFileList();
    return loaded;
}

void Form1::Command6_Click()
{
    // The list is read again even when the append failed or no name was typed.
    appendGridToDataFile();
    refreshFileList();
}

void Form1::loadDroppedFile(const std::string &path)
{
    // The outer change covers both the name and the load; loadDataFile's own changeWholeGrid call
    // then just joins in, so a single undo restores both.
    m_editing->changeWholeGrid([this, &path] {
        const std::size_t slash = path.rfind('/');
        // For "/data/a.txt" the last slash is at 5, giving "/data" and "a.txt". For "/a.txt" it is
        // at 0, where the plain cut would give an empty folder instead of the root.
        const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        const std::string name = path.substr(slash + 1);
        // A folder that cannot be opened ends the drop before the name or the grid is touched, so
        // an earlier undo step survives.
        if (const auto error =
                Dir1->setPath(QFile::decodeName(QByteArray::fromStdString(folder)))) {
            showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
            return;
        }
        Drive1->setDriveOf(Dir1->path());
        // The box would show a line break as a blank, the name of another file.
        const bool shownInBox = name.find_first_of("\r\n") == std::string::npos;
        // The name is set before the load and stays even if the load fails; it counts as a change,
        // so undo can put the old name back.
        txtTargetFile->setText(shownInBox ? QString::fromStdString(shownFileName(name))
                                          : QString());
        // The dropped path itself, never one built again from what the box shows.
        if (loadDataFile(path) && !shownInBox)
            showMessage(this, unshownFileNameMessage(path));
    });
}

void Form1::addDataActions()
{
    m_undo = new QAction(qtText(texts::kUndoGrid), this);
    m_undo->setObjectName(QStringLiteral("UndoGridAction"));
    // A box with the focus takes Ctrl+Z itself (GridEditing); elsewhere in the window this does.
    m_undo->setShortcut(QKeySequence::Undo);
    m_undo->setShortcutContext(Qt::WindowShortcut);
    m_undo->setEnabled(false);
    connect(m_undo, &QAction::triggered, this, [this] { m_editing->undo(); });
    // The callback comes only when undo becomes possible or stops being possible, not at
    // registration, so the action has to start out disabled by itself.
    m_editing->setUndoChanged([this](bool can) { m_undo->setEnabled(can); });
    addAction(m_undo);

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    auto *open = new QAction(qtText(texts::kOpenFile), this);
    open->setObjectName(QStringLiteral("OpenFileAction"));
    connect(open, &QAction::triggered, this, &Form1::openFileByDialog);
    addAction(open);
    auto *csv = new QAction(qtText(texts::kExportCsv), this);
    csv->setObjectName(QStringLiteral("ExportCsvAction"));
    connect(csv, &QAction::triggered, this, &Form1::exportCsvByDialog);
    addAction(csv);
    // The constructor calls addAboutAction right after this method, so this separator has to be
    // added last.
    auto *beforeAbout = new QAction(this);
    beforeAbout->setSeparator(true);
    addAction(beforeAbout);
}

void Form1::openFileByDialog()
{
    // A cancelled dialog gives no path and changes nothing. encodeName turns the chosen name into
    // the file system's bytes, the form that loadDroppedFile expects.
    if (const std::optional<QString> path = m_openDialog(this, Dir1->path()))
        loadDroppedFile(QFile::encodeName(*path).toStdString());
}

void Form1::exportCsvByDialog()
{
    // The suggested name drops any folder and the last extension: "/data/a.b.txt" gives "a.b",
    // offered as "a.b.csv" in Dir1's folder.
    const QString stem = txtTargetFile->text().isEmpty()
                             ? QStringLiteral("データ")
                             : QFileInfo(txtTargetFile->text()).completeBaseName();
    const std::optional<QString> path =
        m_csvDialog(this, QDir(Dir1->path()).absoluteFilePath(stem + QStringLiteral(".csv")));
    if (!path)
        return;
    // The export takes the same lines as the work file and the append, so what is exported matches
    // what would be saved.
    if (const auto error =
            replaceFileWith(QFile::encodeName(*path).toStdString(), dataSetAsCsv(gridLines())))
        showMessage(this, fileErrorMessage(*error, FileAction::ExportCsv));
    refreshFileList();
}

void Form1::refreshFileList()
{
    // Silent: the folder was listed a moment ago, and a save or load has said what went wrong.
    File1->setPath(Dir1->path());
}

void Form1::Drive1_Change()
{
    // When Dir1 cannot move, Drive1 already shows the new choice, so it is set back to the drive
    // of the folder Dir1 still has.
    if (const auto error = Dir1->setPath(Drive1->drive())) {
        showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
        Drive1->setDriveOf(Dir1->path());
    }
}

void Form1::Dir1_Change()
{
    if (const auto error = File1->setPath(Dir1->path()))
        showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
}

bool Form1::fillGridFromFile(const std::string &path, MissingFile missing)
{
    DataFileRead file = readDataFile(path);
    if (file.error) {
        // Only a file that is not there is passed over in silence; any other read error is
        // reported, at start-up too.
        if (missing == MissingFile::Ignore && file.error->kind == FileErrorKind::NotFound)
            return false;
        showMessage(this, fileErrorMessage(*file.error, FileAction::Read));
        return false;
    }
    if (file.asksForColumns()) {
        // More columns than χ and ｙ: the user says which two; a cancel leaves the grid.
        ColumnChoiceWindow choice(
            file.columns, file.choice,
            QString::fromStdString(shownFileName(path.substr(path.rfind('/') + 1))), this);
        choice.exec();
        const std::optional<ColumnChoice> chosen = choice.chosen();
        if (!chosen)
            return false;
        // gridFromColumns builds a new fill, which would lose the mark that the file had too many
        // lines, so the mark is carried over by hand.
        const bool cutOff = file.fill.cutOff;
        file.fill = gridFromColumns(file.columns, *chosen);
        file.fill.cutOff = cutOff;
    }
    // Nothing above writes to the grid, so each early return leaves it as it was. The loop sets
    // all the boxes, which also removes old values behind a shorter data set; texts must have an
    // entry for each box.
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
        Text1[i]->setText(QString::fromStdString(file.fill.texts[static_cast<std::size_t>(i)]));
    // A file that is too long still counts as loaded: the grid holds what fitted and the message
    // comes afterwards.
    if (file.fill.cutOff)
        showMessage(this, tooManyLinesMessage(path, file.firstLineLeftOut));
    return true;
}

std::vector<std::string> Form1::gridLines() const
{
    std::vector<std::string> texts;
    texts.reserve(Text1.size());
    // The order of Text1 is the order of the data, and empty boxes are passed on too, because
    // gridDataSet needs them to find where the data set ends.
    for (const QLineEdit *box : Text1)
        texts.push_back(box->text().toStdString());
    return gridDataSet(texts);
}

bool Form1::writeGridToWorkFile()
{
    if (const auto error = WorkFile::write(gridLines())) {
        showMessage(this, gridWriteErrorMessage(*error, FileAction::WriteWorkFile));
        return false;
    }
    return true;
}

void Form1::appendGridToDataFile()
{
    const std::optional<std::string> path = namedDataFile(FileAction::Append);
    if (!path)
        return;
    if (const auto error = appendToDataFile(*path, gridLines()))
        showMessage(this, gridWriteErrorMessage(*error, FileAction::Append));
}

QString Form1::dataFilePath() const
{
    // Exactly as typed, no trimming and no extension; a full path as it stands.
    return QString::fromStdString(
        soukan::dataFilePath(Dir1->path().toStdString(), txtTargetFile->text().toStdString()));
}

std::optional<std::string> Form1::namedDataFile(FileAction action)
{
    // This check also protects the look at the first character below, which needs a text that is
    // not empty.
    if (txtTargetFile->text().isEmpty()) {
        showMessage(this, fileErrorMessage({FileErrorKind::EmptyName, {}, -1, {}}, action));
        return std::nullopt;
    }
    const std::string typed = txtTargetFile->text().toStdString();
    // A full path as it stands; a name with its own bytes where File1 shows it decoded.
    if (typed.front() == '/')
        return typed;
    // Folder and name are joined as bytes, not as decoded text, so a file whose name does not
    // survive decoding can still be reached.
    const std::string folder = QFile::encodeName(Dir1->path()).toStdString();
    return soukan::dataFilePath(folder, fileNameBytes(folder, typed));
}

// Call it inside changeWholeGrid; on its own, the first box that changes would throw away the undo
// step.
void Form1::clearGrid()
{
    txtTargetFile->clear();
    for (QLineEdit *box : Text1)
        box->clear();
}

void Form1::openScatterWindow()
{
    // exec returns only when the view is closed, so the view can live on the stack, and the
    // printer has to be set before it.
    Form3 view(exitProcedure(), this);
    view.setPrinter(m_printer);
    view.exec();
}

void Form1::openTableWindow()
{
    Form2 view(exitProcedure(), this);
    view.setPrinter(m_printer);
    view.exec();
}

} // namespace soukan
