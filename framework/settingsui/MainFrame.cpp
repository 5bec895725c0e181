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
#include <QEvent>
#include <QStyle>
#include <QtWidgets/private/qapplication_p.h>
#include <QtWidgets/private/qwidget_p.h>
#include <QIcon>

MainFrame::MainFrame(QWidget* parent)
    : Frame(parent)
{
}

MainFrame::~MainFrame() = default;

void MainFrame::setupUi(QWidget* window, TrString title)
{
    if (!colorCustomizer)
        createAppearancePage(window);
    Frame::setupUi(window, std::move(title));
    if (ActionHandler* handler = ActionHandler::instance()) {
        settingsActionPtr = handler->createConnectedAction(
            QStringLiteral("Settings"), Tr("Action", "Settings"), TrString(), this,
            ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_U), Qt::NoButton, Qt::WindowShortcut, TriggerAction),
            ActionCondition(), Action::Customizable | Action::GlobalBindable, TrString(), this, &MainFrame::toggleSettingsWindow);
        settingsActionPtr->setMenuRole(QAction::PreferencesRole);
    }
    toolTips = new ToolTipHandler(this);
}

void MainFrame::createAppearancePage(QWidget* window)
{
    colorCustomizer = new ColorCustomizer(false, window);
    // Kept out of the window it waits in until the settings window takes it.
    colorCustomizer->hide();
}

CustomizeWindow* MainFrame::settingsWindow()
{
    QWidget* window = frameWindow();
    if (!customizeWindow && window && colorCustomizer) {
        customizeWindow = new CustomizeWindow(window, Tr("MainFrame", "Settings"));
        // The page is built in its place: a built page moved there would be restyled whole.
        if (settingsWindowBuilder)
            settingsWindowBuilder(customizeWindow);
        else
            customizeWindow->addTab(colorCustomizer, Tr("Setting", "Appearance"));
        // Whoever asks for the settings window reads or searches its pages, shown or not.
        colorCustomizer->ensurePage();
    }
    return customizeWindow;
}

void MainFrame::setSettingsWindowBuilder(std::function<void(CustomizeWindow*)> builder)
{
    settingsWindowBuilder = std::move(builder);
}

void MainFrame::toggleSettingsWindow()
{
    CustomizeWindow* settings = settingsWindow();
    if (!settings)
        return;
    if (settings->isVisible())
        settings->hide();
    else
        settings->show();
}

ColorCustomizer* MainFrame::setupAppearance(QWidget* window)
{
    if (!colorCustomizer)
        createAppearancePage(window);
    if (!themeRegistered) {
        themeRegistered = true;
        registerFrameworkTheme(*colorCustomizer);
    }
    return colorCustomizer;
}

void MainFrame::setupTheme()
{
    if (!colorCustomizer)
        return;
    setupAppearance(frameWindow());
    connect(colorCustomizer, &ColorCustomizer::styleUpdated, this, &MainFrame::applyStyleSheet);
    // A sheet applied before the widgets existed is not applied again: that would restyle them all.
    applyStyleSheet(colorCustomizer->activeStyleSheet());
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
    if (QCoreApplication::closingDown() || qApp->styleSheet() == style)
        return;
    QStyle* appStyle = QApplication::style();
    // The first sheet installs the style-sheet style; only a sheet replacing another takes the
    // fast road.
    if (qApp->styleSheet().isEmpty() || style.isEmpty() || !appStyle->inherits("QStyleSheetStyle")) {
        qApp->setStyleSheet(style);
        return;
    }
    // QApplication::setStyleSheet polishes every widget once for each of its ancestors; storing
    // the sheet and polishing each shown widget once, and hidden ones when they are next shown,
    // restyles the same widgets in a fraction of the time.
    QApplicationPrivate::styleSheet = style;
    appStyle->unpolish(qApp);
    appStyle->polish(qApp);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->windowType() == Qt::Desktop)
            continue;
        if (widget->isVisible()) {
            if (widget->style() == appStyle) {
                appStyle->polish(widget);
                // Sizes, fonts and paddings of the new sheet need the widget's layout again.
                QEvent change(QEvent::StyleChange);
                QCoreApplication::sendEvent(widget, &change);
                widget->update();
            } else {
                widget->setStyleSheet(widget->styleSheet());
            }
        } else {
            QWidgetPrivate::get(widget)->polished = nullptr;
        }
    }
}

#include "moc_MainFrame.cpp"
