// Drawing one frame of the play view full screen at 1920x1080, where the
// play area is drawn at 4x: the whole view painted into an image of the
// screen's format, as often as fits in a second. Prints the median and the
// slowest tenth; the goal is at most 2 ms a frame.
#include "game/core/GameUi.h"
#include "game/view/PlayView.h"
#include "game/view/Zoom.h"
#include "game/view/PictureArt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    using namespace plimo;

    const QSize screen(1920, 1080);
    PlayView view;
    view.resize(screen);
    view.SetPlayArea(QSize(kPlayAreaWidth, kPlayAreaHeight), FullScreenZoom(screen.width(), screen.height()));
    view.SetTilePicture(BuiltInTileBitmap().toImage());
    view.SizeStage(40 * 32, 40 * 32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) view.CopyTile((x * 7 + y * 3) % 3, x * 32, y * 32);
    view.SetFoodPicture(CharacterPixmap(Picture::Food));
    for (int i = 1; i <= 5; ++i) {
        view.MoveFood(i, 300 + i * 40, 260);
        view.SetFoodVisible(i, true);
    }
    view.SetCharacterPicture(CharacterPixmap(Picture::RunningR0));

    QImage frame(screen, QImage::Format_RGB32);
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    int step = 0;
    while (total.elapsed() < 1000 || times.size() < 50) {
        view.MoveStage(-(step % 600), -(step % 900) / 2);  // the camera moves every frame
        view.MoveCharacter(400 + step % 300, 300);
        ++step;
        QElapsedTimer one;
        one.start();
        view.render(&frame);
        times.push_back(one.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("play view, full screen 1920x1080 at %dx: median %.3f ms, 90th percentile %.3f ms a frame "
                "(%zu frames; goal <= 2 ms)\n",
                view.Zoom(), times[times.size() / 2], times[times.size() * 9 / 10], times.size());
    return 0;
}
