#pragma once

#include "widgets/OverlayPanel.h"
#include "widgets/ProgressEntry.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>

class ConfirmDialog;
class IconButton;
class ProgressBar;
class QLabel;
class QSpacerItem;
class QTimer;
class TaskbarButton;

// A panel low over the window's content listing one row per running operation: a progress bar,
// a cancel button and a line of information with loading dots, under a title that joins the
// operations' texts. The combined progress also goes to the window's taskbar entry.
class ProgressWidget : public OverlayPanel
{
    Q_OBJECT
    Q_PROPERTY(float yRelPos READ yRelPos WRITE setYRelPos)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth)
public:
    enum Flag : int {
        StartHidden = 0x1,
        StayVisibleAfterCancel = 0x2,
    };

    struct Row
    {
        QFrame* rowFrame = nullptr;
        ProgressBar* bar = nullptr;
        IconButton* cancelButton = nullptr;
        QFrame* infoFrame = nullptr;
        QSpacerItem* spacer = nullptr;
        QLabel* infoLabel = nullptr;
        QTimer* dotsTimer = nullptr;
        int dots = 0;
    };

    ProgressWidget(QWidget* parent, int flags);
    ~ProgressWidget() override;

    float yRelPos() const { return relativeY; }
    void setYRelPos(float position);
    int maxWidth() const { return preferredWidth; }
    void setMaxWidth(int width);

    ProgressEntry* addEntry(ProgressEntryOptions options);
    void removeEntry(ProgressEntry* entry);
    // Cancels every entry, after asking when the widget has been shown for more than ten seconds.
    void cancelAll();

    QList<ProgressEntry*> entryList() const { return entries; }
    const Row* row(ProgressEntry* entry) const;
    QLabel* titleLabel() const { return title; }
    TaskbarButton* taskbarButton() const { return taskbar; }
    // Restarts the time since showing as if the widget had been shown ageMs ago.
    void restartShownTimer(qint64 ageMs = 0);
    qint64 shownElapsed() const;

    QRect calculateGeometry(const QRect& rect) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTitle();
    void updateInfo(ProgressEntry* entry, const QString& text, int numLoadingDots);
    void tick(ProgressEntry* entry, const QString& text, int numLoadingDots);
    void updateTaskbar();

    float relativeY = 0.75f;
    int preferredWidth = 364;
    QLabel* title = nullptr;
    QBoxLayout* layout = nullptr;
    QPointer<ConfirmDialog> openCancelDialog;
    QElapsedTimer shownTimer;
    qint64 shownOffset = 0;
    QList<ProgressEntry*> entries;
    QHash<ProgressEntry*, Row> rows;
    int flags = 0;
    TaskbarButton* taskbar = nullptr;
};
