// The door of a running program for a second start: the path handed over
// reaches the handler whole (a newline too), the handler's refusal comes
// back as the reason, and with nobody listening the second start is told.
#include "ui/InstanceChannel.h"

#include <QTest>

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

    void nobodyListeningIsSaid() {
        QVERIFY(HandOverBeside("/a.stg").rfind("起動中のぷりもにファイルを渡せませんでした", 0) == 0);
    }
};

QTEST_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
