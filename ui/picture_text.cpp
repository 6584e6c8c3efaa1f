// An accessible interface of its own for picture boxes: Qt's default one offers a plain widget
// with a name, which a screen reader cannot read a drawing from.
#include "ui/picture_text.h"

#include "draw/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace soukan {
namespace {

// Keeps a picture box's words and its hidden flag as dynamic properties of the widget, and answers
// accessibility queries from them. The setters write the properties; the interface object, which
// the installed factory makes, keeps no copy and looks them up at each query. A new text therefore
// needs nothing from that object, only the events that tell clients of the change.
constexpr const char *kTextProperty = "soukanPictureText";
constexpr const char *kHiddenProperty = "soukanHiddenFromAssistiveTech";

class PictureBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PictureBoxAccessible(QWidget *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text base lies at another address than the start of the object, and a void pointer
        // carries no type, so the cast to that base has to come first; returning plain `this`
        // would hand Qt a wrong pointer.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        if (hidden()) {
            state.invisible = true;
            state.offscreen = true;
            state.focusable = false;
            state.focused = false;
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && !shown().isEmpty())
            return shown();
        return QAccessibleWidget::text(kind);
    }

    // The text interface: the words of the drawing, read only, without a caret or a selection.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        // The end is already within 0 and the length here, as qBound needs. With 10 characters,
        // (4, -1) becomes 4 to 10 and gives six; (12, 3) becomes 3 to 3 and gives none.
        startOffset = qBound(0, startOffset, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    // A property never set reads as an empty string, and the flag below as false.
    QString shown() const { return widget()->property(kTextProperty).toString(); }
    bool hidden() const { return widget()->property(kHiddenProperty).toBool(); }
};

QAccessibleInterface *pictureBoxInterface(const QString &className, QObject *object)
{
    // The name is matched as text, namespace included, so renaming the class or its namespace must
    // be followed here, or boxes quietly fall back to Qt's default interface.
    if (className == QLatin1String("soukan::PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

// Before the first box is asked for its interface; Qt keeps one interface per object.
void usePictureBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureBoxInterface);
        return true;
    }();
    (void)installed;
}

void setPictureText(PictureBox *box, const QString &text)
{
    usePictureBoxAccessibility();
    box->setProperty(kTextProperty, text);
    // The property is stored first, since a client may ask for the text as soon as an event
    // reaches it.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(box, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleTextUpdateEvent update(box, 0, QString(), text);
        QAccessible::updateAccessibility(&update);
    }
}

QString pictureText(const PictureBox *box)
{
    return box->property(kTextProperty).toString();
}

void hidePictureFromAssistiveTech(PictureBox *box)
{
    usePictureBoxAccessibility();
    box->setProperty(kHiddenProperty, true);
}

} // namespace soukan
