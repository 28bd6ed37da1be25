// The door of a running program for a second start: the path handed over
// reaches the handler whole (a newline too), the handler's refusal comes
// back as the reason, and with nobody listening the second start is told.
#include "ui/InstanceChannel.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <future>
#include <string>

using plimo::InstanceChannel;

class InstanceChannelTest : public QObject {
    Q_OBJECT

    // The second start runs beside the event loop that serves the first.
    static std::string HandOverBeside(const std::string& path) {
        auto reply = std::async(std::launch::async, [path] { return InstanceChannel::HandOver("plimo-test", path); });
        while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
        return reply.get();
    }

private slots:
    void aHandedPathReachesTheRunningInstance() {
        std::string handed;
        std::string refusal;
        InstanceChannel channel("plimo-test", [&](const std::string& path) {
            handed = path;
            return refusal;
        });
        QVERIFY(channel.Listening());
        QCOMPARE(HandOverBeside("/home/me/nl\nname 100%.stg"), std::string());
        QCOMPARE(handed, std::string("/home/me/nl\nname 100%.stg"));

        refusal = "ぷりもはリプレイを再生中です。";
        QCOMPARE(HandOverBeside("/a.stg"), refusal);
    }

    // Connections that never send are closed within a second, and only a few
    // are held at once: a flood of them neither uses up the program's file
    // descriptors nor keeps a real second start out, and the socket stays.
    void silentConnectionsAreClosed() {
        InstanceChannel channel("plimo-test", [](const std::string&) { return std::string(); });
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 30; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(InstanceChannel::SocketPath("plimo-test"));
        }
        QTest::qWait(200);
        const auto connected = [&idle] {
            return std::count_if(idle.begin(), idle.end(), [](const auto& socket) {
                return socket->state() == QLocalSocket::ConnectedState;
            });
        };
        QVERIFY(connected() <= 4);
        QCOMPARE(HandOverBeside("/a.stg"), std::string());
        QTRY_COMPARE_WITH_TIMEOUT(connected(), 0, 3000);
        QVERIFY(channel.Listening());
        QVERIFY(QFileInfo::exists(InstanceChannel::SocketPath("plimo-test")));
        QCOMPARE(HandOverBeside("/b.stg"), std::string());
    }

    void nobodyListeningIsSaid() {
        QVERIFY(HandOverBeside("/a.stg").rfind("起動中のぷりもにファイルを渡せませんでした", 0) == 0);
    }
};

QTEST_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
