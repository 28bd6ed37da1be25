// A running program's door for a second start: the second start of a
// program that runs already (EnsureSingleInstance) hands its file to the
// running one and ends. A local socket in the user's runtime folder beside
// the lock; one line each way: the path, then "ok" or why it was not taken.
// A connection that sends nothing within a second is closed, and only a few
// are served at once.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace plimo {

class InstanceChannel final : public QObject {
public:
    // What the running program does with a path handed to it: "" when it
    // takes it, else why not (said by the second start).
    using Handler = std::function<std::string(const std::string& path)>;

    // Listens for `appName`; the caller holds the program's lock, so a
    // socket left by an instance that has ended is taken over.
    InstanceChannel(const QString& appName, Handler handler, QObject* parent = nullptr);
    ~InstanceChannel() override;
    bool Listening() const;

    // The second start's side: hands `path` to the running instance. ""
    // when it was taken, else why not (a Japanese sentence for a message).
    static std::string HandOver(const QString& appName, const std::string& path, int timeoutMs = 5000);

    static QString SocketPath(const QString& appName);

private:
    QLocalServer* server_;
    Handler handler_;
    QString path_;
    QList<QLocalSocket*> open_;  // the connections being served, oldest first
};

}  // namespace plimo
