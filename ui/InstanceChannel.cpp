#include "ui/InstanceChannel.h"

#include "ui/WindowMisc.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QCoreApplication>
#include <QTimer>

namespace plimo {

namespace {

// A path, a reply: one line each, percent-encoded (a path may hold a newline).
constexpr qint64 kLongestLine = 64 * 1024;
// A second start sends its line at once: a connection still silent after
// this is closed, and only a few are served at once, so idle connections can
// never use up the program's file descriptors.
constexpr int kSilenceMs = 1000;
constexpr qsizetype kMostConnections = 4;
constexpr int kRelistenMs = 2000;

QByteArray Line(const QByteArray& text) { return text.toPercentEncoding() + '\n'; }

}  // namespace

QString InstanceChannel::SocketPath(const QString& appName) {
    const QString lock = SingleInstanceLockPath(appName);
    return QFileInfo(lock).absolutePath() + QLatin1Char('/') + appName + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(const QString& appName, Handler handler, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), handler_(std::move(handler)), path_(SocketPath(appName)) {
    QLocalServer::removeServer(path_);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            // The oldest is the one that has had the longest to speak.
            if (open_.size() >= kMostConnections) {
                QLocalSocket* oldest = open_.front();
                open_.pop_front();
                oldest->abort();
                oldest->deleteLater();
            }
            open_.push_back(socket);
            connect(socket, &QObject::destroyed, this, [this, socket] { open_.removeOne(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(kSilenceMs, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kLongestLine) {
                        socket->abort();
                        socket->deleteLater();
                    }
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
    // A server that fails to take a connection (no file descriptor left)
    // closes and removes its socket: it listens again, so later starts still
    // find the running program.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
        if (server_->isListening()) return;
        QLocalServer::removeServer(path_);
        server_->listen(path_);
    });
    watch->start(kRelistenMs);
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
