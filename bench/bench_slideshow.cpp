// The slideshow's list upkeep: one command deleting 5,000 of the 10,000 images a slideshow runs
// over, the shown one among them (goal 20 ms: one pass over the list, not a search per deleted
// image). The upkeep is timed alone, as the history's report of the command reaches the view.
#include "BenchImageGrid.h"
#include "helper_ViewFixture.h"

#include "commands/DeleteCommand.h"
#include "scene/GraphicsScene.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        ViewFixture fixture;
        GraphicsView* view = fixture.view;
        fixture.window->resize(1280, 800);
        fixture.scene->addItems(benchImageGrid(10000, 100), false);
        fixture.window->show();
        QCoreApplication::processEvents();

        const QList<GraphicsItem*> all = fixture.scene->graphicsItems();
        QList<GraphicsItem*> half;
        for (qsizetype i = 0; i < all.size(); i += 2)
            half.append(all.at(i));

        const int rounds = 9;
        std::vector<double> samples;
        qsizetype left = 0;
        for (int round = 0; round < rounds; ++round) {
            // A fresh slideshow over all images, showing the first one, which is deleted with the rest.
            view->closeSlideshow();
            view->toggleSlideshow();
            fixture.slideshow->pause();
            fixture.slideshow->previous();
            auto command = std::make_unique<DeleteCommand>(fixture.scene, half);
            QElapsedTimer timer;
            timer.start();
            view->updateSlideshowList({command.get()}, CommandHandler::Executed);
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            left = view->slideshowIds().size();
        }
        std::sort(samples.begin(), samples.end());
        std::printf("slideshow of %lld images, one command deleting %lld: list upkeep median %.2f ms, "
                    "best %.2f ms, worst %.2f ms (goal 20 ms); %lld images left\n",
                    static_cast<long long>(all.size()), static_cast<long long>(half.size()), samples[rounds / 2],
                    samples.front(), samples.back(), static_cast<long long>(left));
    }
    return 0;
}
