#include "ui/InstanceChannel.h"

#include "ui/WindowMisc.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QCoreApplication>

namespace plimo {

namespace {

// A path, a reply: one line each, percent-encoded (a path may hold a newline).
constexpr qint64 kLongestLine = 64 * 1024;

QByteArray Line(const QByteArray& text) { return text.toPercentEncoding() + '\n'; }

}  // namespace

QString InstanceChannel::SocketPath(const QString& appName) {
    const QString lock = SingleInstanceLockPath(appName);
    return QFileInfo(lock).absolutePath() + QLatin1Char('/') + appName + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(const QString& appName, Handler handler, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), handler_(std::move(handler)) {
    const QString path = SocketPath(appName);
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kLongestLine) socket->abort();
                    return;
                }
                const QByteArray path = QByteArray::fromPercentEncoding(socket->readLine().trimmed());
                const std::string why = handler_(path.toStdString());
                socket->write(Line(why.empty() ? QByteArray("ok") : QByteArray::fromStdString("no " + why)));
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Listening() const { return server_->isListening(); }

std::string InstanceChannel::HandOver(const QString& appName, const std::string& path, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(appName));
    const auto failed = [&socket] {
        return QCoreApplication::translate("InstanceChannel", "起動中のぷりもにファイルを渡せませんでした（%1）。")
            .arg(socket.errorString())
            .toStdString();
    };
    if (!socket.waitForConnected(timeoutMs)) return failed();
    socket.write(Line(QByteArray::fromStdString(path)));
    if (!socket.waitForBytesWritten(timeoutMs)) return failed();
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) return failed();
    }
    const QByteArray reply = QByteArray::fromPercentEncoding(socket.readLine().trimmed());
    if (reply == "ok") return {};
    if (reply.startsWith("no ")) return reply.mid(3).toStdString();
    return failed();
}

}  // namespace plimo
