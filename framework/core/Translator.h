#pragma once

#include <QObject>
#include <functional>

// Re-runs a widget's text set-up once after a burst of language changes reached it.
class Translator : public QObject
{
public:
    Translator(QObject* watched, std::function<void()> retranslate);
    ~Translator() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pending = false;
    std::function<void()> retranslate;
};
