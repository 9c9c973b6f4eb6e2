#include "ui/FileDrop.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

namespace gbui {

std::optional<std::string> DroppedFile(const QMimeData& data) {
    if (!data.hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return std::nullopt;
    // Decoding the address as UTF-8 (QUrl::toLocalFile) would lose a name in another code page;
    // its percent-encoded bytes are the name's own.
    const QByteArray path =
        QByteArray::fromPercentEncoding(urls[0].path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace gbui
