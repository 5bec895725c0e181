#pragma once

#include <QColor>
#include <QFrame>
#include <QPersistentModelIndex>
#include <QStringList>

#include <memory>

class ActionState;
class ContextMenu;
class QLabel;
class QPushButton;
class QStandardItemModel;
class RecentFilesDelegate;
class RecentFilesHandler;
class RecentFilesListView;
class Setting;

// The recent scenes panel of the empty canvas: a caption, a wrapping grid of cards for the scenes
// opened lately (pinned ones first, most recently pinned on top) and a Browse button. The cards
// are read while the panel shows and dropped when it hides, so each showing reflects the files
// as they are then. The panel's place and size are decided by the empty-scene hint holding it.
class RecentFilesWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor MEMBER m_hoverColor)
    Q_PROPERTY(QColor thumbColor MEMBER m_thumbColor)
    Q_PROPERTY(QColor pinColor MEMBER m_pinColor)
    Q_PROPERTY(QColor pinBackgroundColor MEMBER m_pinBackgroundColor)
    Q_PROPERTY(QColor pinHoverColor MEMBER m_pinHoverColor)
    Q_PROPERTY(int padding MEMBER m_padding)
    Q_PROPERTY(int spacing MEMBER m_spacing)
    Q_PROPERTY(int cornerRadius MEMBER m_cornerRadius)
    Q_PROPERTY(int pinButtonSize MEMBER m_pinButtonSize)

public:
    enum Role {
        PathRole = Qt::UserRole + 6,
        ModifiedRole = Qt::UserRole + 7,
        PinnedRole = Qt::UserRole + 8,
    };

    RecentFilesWidget(QWidget* parent, RecentFilesHandler* handler);
    ~RecentFilesWidget() override;

    // Decides from the space the hint has whether the panel shows, reading the cards when they
    // are stale, and shows or hides the panel and its Browse button; returns whether it shows.
    bool updateVisibility(const QRect& available);
    // The card menu over a card, the settings menu elsewhere.
    void showContextMenu(const QPoint& globalPosition);
    void relayout();

    QColor hoverColor() const { return m_hoverColor; }
    QColor thumbColor() const { return m_thumbColor; }
    QColor pinColor() const { return m_pinColor; }
    QColor pinBackgroundColor() const { return m_pinBackgroundColor; }
    QColor pinHoverColor() const { return m_pinHoverColor; }
    int padding() const { return m_padding; }
    int spacing() const { return m_spacing; }
    int cornerRadius() const { return m_cornerRadius; }
    int pinButtonSize() const { return m_pinButtonSize; }

    // The panel's widgets, made on first need.
    RecentFilesListView* listView();
    QStandardItemModel* model() const { return cards; }
    RecentFilesDelegate* delegate();
    QPushButton* browseButton();
    QWidget* separator();
    ContextMenu* fileMenu() const { return recentFileMenu; }
    ContextMenu* settingsMenu() const { return recentSettingsMenu; }
    Setting* showSetting() const { return recentInEmptyScene.get(); }
    Setting* pinnedSetting() const { return pinnedRecentFiles.get(); }

Q_SIGNALS:
    void browseRequested();
    void loadRequested(const QString& sceneName);
    void adjustSizeRequested();
    void recentSettingsRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void loadItems();
    bool insertItem(const QString& path, int row, bool pinned);
    void setPinned(const QPersistentModelIndex& index, bool pinned, bool removing);
    void removeFromRecent();
    void revealContextFile();
    void retranslate();
    void createActions();
    void ensureContent();
    void updateSeparator();

    QColor m_hoverColor;
    QColor m_thumbColor;
    QColor m_pinColor;
    QColor m_pinBackgroundColor;
    QColor m_pinHoverColor;
    int m_padding = 8;
    int m_spacing = 24;
    int m_cornerRadius = 4;
    int m_pinButtonSize = 22;

    RecentFilesHandler* handler = nullptr;
    QLabel* caption = nullptr;
    RecentFilesListView* view = nullptr;
    QStandardItemModel* cards = nullptr;
    RecentFilesDelegate* cardDelegate = nullptr;
    QWidget* verticalSeparator = nullptr;
    QPushButton* browse = nullptr;
    ContextMenu* recentFileMenu = nullptr;
    ContextMenu* recentSettingsMenu = nullptr;
    ActionState* clickedPinState = nullptr;
    QPersistentModelIndex contextIndex;
    std::unique_ptr<Setting> recentInEmptyScene;
    std::unique_ptr<Setting> pinnedRecentFiles;
    QStringList shownRecentPaths;
    bool reloadNeeded = true;
};
