#include "settingsui/MainFrame.h"

#include "actions/ActionHandler.h"
#include "core/Translator.h"
#include "platform/ThumbnailToolBar.h"
#include "platform/ThumbnailToolButton.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/FrameworkTheme.h"
#include "widgets/ToolTipHandler.h"

#include <QApplication>
#include <QIcon>

MainFrame::MainFrame(QWidget* parent)
    : Frame(parent)
{
}

MainFrame::~MainFrame() = default;

void MainFrame::setupUi(QWidget* window, TrString title)
{
    colorCustomizer = new ColorCustomizer(false, window);
    Frame::setupUi(window, std::move(title));
    customizeWindow = new CustomizeWindow(window, Tr("MainFrame", "Settings"));
    customizeWindow->addTab(colorCustomizer, Tr("Setting", "Appearance"));
    if (ActionHandler* handler = ActionHandler::instance()) {
        settingsActionPtr = handler->createConnectedAction(
            QStringLiteral("Settings"), Tr("Action", "Settings"), TrString(), this,
            ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_U), Qt::NoButton, Qt::WindowShortcut, TriggerAction),
            ActionCondition(), Action::Customizable | Action::GlobalBindable, TrString(), this, &MainFrame::toggleSettingsWindow);
        settingsActionPtr->setMenuRole(QAction::PreferencesRole);
    }
    toolTips = new ToolTipHandler(this);
}

void MainFrame::toggleSettingsWindow()
{
    if (!customizeWindow)
        return;
    if (customizeWindow->isVisible())
        customizeWindow->hide();
    else
        customizeWindow->show();
}

void MainFrame::setupTheme()
{
    if (!colorCustomizer)
        return;
    registerFrameworkTheme(*colorCustomizer);
    connect(colorCustomizer, &ColorCustomizer::styleUpdated, this, &MainFrame::applyStyleSheet);
    qApp->setStyleSheet(colorCustomizer->activeStyleSheet());
    QWidget* window = frameWindow();
    connect(colorCustomizer, &ColorCustomizer::masterOpacityUpdated, this, [window](double opacity) {
        if (window)
            window->setWindowOpacity(opacity);
    });
    if (window)
        window->setWindowOpacity(colorCustomizer->masterOpacity());
}

void MainFrame::setupWindowsThumbBar()
{
    QWidget* window = frameWindow();
    if (thumbBar || !window)
        return;
    thumbBar = new ThumbnailToolBar(this);
    thumbBar->setWindow(window->windowHandle());
    auto* button = new ThumbnailToolButton(thumbBar);
    button->setIcon(QIcon(QStringLiteral(":/yf/icons/cog.svg")));
    button->setDismissOnClick(true);
    button->setToolTip(tr("Settings"));
    new Translator(this, [button] { button->setToolTip(MainFrame::tr("Settings")); });
    connect(button, &ThumbnailToolButton::clicked, this, &MainFrame::toggleSettingsWindow);
    thumbBar->addButton(button);
}

void MainFrame::applyStyleSheet(const QString& style)
{
    // Qt restyles every widget, hidden ones included, when the application's sheet changes.
    if (QCoreApplication::closingDown() || qApp->styleSheet() == style)
        return;
    qApp->setStyleSheet(style);
}
