// Writes the play area of the game window at 1x as a PNG: the built-in
// sample set just after start-up (the greeting waiting), drawn by the play
// view as the game window dresses it. The browser test compares the page's
// first frame with it pixel for pixel.
//
//     play_area_shot OUT.png
#include "game/host/GameHost.h"
#include "game/view/PictureArt.h"
#include "game/view/PlayView.h"
#include "game/view/PlayViewField.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: play_area_shot OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    plimo::PlayView view;
    view.SetTilePicture(plimo::BuiltInTileBitmap().toImage());
    view.SetFoodPicture(plimo::CharacterPixmap(plimo::Picture::Food));
    view.SetPlayArea(QSize(plimo::kPlayAreaWidth, plimo::kPlayAreaHeight), 1);
    view.resize(plimo::kPlayAreaWidth, plimo::kPlayAreaHeight);
    plimo::PlayViewField field(view);
    plimo::GameHost host(plimo::GameOutside{.field = &field}, plimo::HostSettings{"/plimo-shot-has-no-stage-folder/"});
    host.Start(plimo::Progress{}, 1);

    QImage shot(view.size(), QImage::Format_RGB32);
    QPainter painter(&shot);
    view.render(&painter);
    painter.end();
    if (!shot.copy(view.PlayRect()).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "play_area_shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
