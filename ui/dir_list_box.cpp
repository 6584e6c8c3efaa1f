// Looks like the classic directory list: open folders down to the current one, indented.
#include "ui/dir_list_box.h"

#include "res/folder_icons.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace soukan {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 8;

// Shifts each item right by its depth, as the classic list indents its tree.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + indent(index), size.height()};
    }

private:
    static int indent(const QModelIndex &index)
    {
        return index.data(kDepthRole).toInt() * kIndentPixels;
    }
};

} // namespace

DirListBox::DirListBox(QWidget *parent) : FolderListBox(QDir::Dirs | QDir::NoDotAndDotDot, parent)
{
    setItemDelegate(new IndentDelegate(this));
    // Deep folders run off to the right, as in the classic list, rather than scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A current directory that has gone away still leaves a list to browse from.
    if (setPath(QDir::currentPath()))
        setPath(QStringLiteral("/"));
    connect(this, &QListWidget::itemDoubleClicked, this, &DirListBox::openItem);
}

void DirListBox::fill(const QStringList &folders)
{
    clear();
    // Read from XPM data in the program: the style's folder icons made Qt search and load its
    // icon engine and image format plugins at every start, about 2.5 ms of it.
    const QIcon openIcon{QPixmap(kFolderOpenXpm)};
    const QIcon closedIcon{QPixmap(kFolderClosedXpm)};
    auto add = [this](const QIcon &icon, const QString &text, const QString &path, int depth) {
        auto *item = new QListWidgetItem(icon, text, this);
        item->setData(kPathRole, path);
        item->setData(kDepthRole, depth);
        return item;
    };

    add(openIcon, QStringLiteral("/"), QStringLiteral("/"), 0);
    QListWidgetItem *current = item(0);
    QString walked;
    int depth = 0;
    for (const QString &part : path().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        current = add(openIcon, part, walked, ++depth);
    }
    const QString prefix = path() == QLatin1String("/") ? QString() : path();
    for (const QString &folder : folders)
        add(closedIcon, folder, prefix + QLatin1Char('/') + folder, depth + 1);
    setCurrentItem(current);
    scrollToItem(current);
    horizontalScrollBar()->setValue(0);
}

void DirListBox::openItem(QListWidgetItem *item)
{
    if (!item)
        return;
    if (auto error = setPath(item->data(kPathRole).toString()))
        emit openFailed(*error);
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the highlighted folder, as a double-click does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace soukan
