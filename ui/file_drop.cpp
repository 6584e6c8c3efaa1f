// A file dropped onto a window loads as if its name had been typed and loaded.
#include "ui/file_drop.h"

#include "ui/message_box.h"
#include "views/messages.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <vector>

namespace soukan {
namespace {

std::vector<std::string> localFiles(const QMimeData *data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // A web address or a file inside an archive is no file this window can open.
        if (!url.isLocalFile())
            return {};
        // The bytes of the path as the file manager encoded them: toLocalFile() would decode a
        // name that is not UTF-8 into replacement marks, the name of no file.
        files.push_back(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    }
    return files;
}

class FileDrops : public QObject
{
public:
    FileDrops(QWidget *window, std::function<void(const std::string &)> load)
        : QObject(window), m_window(window), m_load(std::move(load))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        const std::vector<std::string> files = localFiles(drop->mimeData());
        if (files.empty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            if (files.size() > 1)
                showMessage(m_window, droppedFilesMessage(int(files.size())));
            else
                m_load(files.front());
        }
        return true;
    }

private:
    QWidget *m_window;
    std::function<void(const std::string &)> m_load;
};

} // namespace

void acceptFileDrops(QWidget *window, std::function<void(const std::string &path)> load)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDrops(window, std::move(load)));
}

} // namespace soukan
