#include "platform/ModalFocusForwarder.h"

#include "platform/FreeDeleter.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

bool isWithin(const QWindow* window, const QWindow* ancestor)
{
    for (const QWindow* w = window; w; w = w->transientParent() ? w->transientParent() : w->parent()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// The modal window that blocks the window, or null when nothing blocks it. A window that belongs
// to the modal window (a menu or dialog opened from it) is not blocked.
QWindow* blockingModal(QWindow* window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!window || !modal || !modal->isVisible() || isWithin(window, modal))
        return nullptr;
    if (modal->modality() == Qt::ApplicationModal)
        return modal;
    // A window-modal window blocks only the windows it stands over.
    if (modal->modality() == Qt::WindowModal && modal->transientParent() && isWithin(modal->transientParent(), window))
        return modal;
    return nullptr;
}

class FocusInFilter : public QAbstractNativeEventFilter
{
public:
    explicit FocusInFilter(xcb_connection_t* connection)
        : connection(connection)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto* focusIn = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // Focus moving within a window or following the pointer is no new focus for it.
        if (focusIn->detail == XCB_NOTIFY_DETAIL_POINTER || focusIn->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return false;
        if (QWindow* modal = blockingModal(windowFor(focusIn->event)))
            forward(modal, 0);
        // Qt still sees the event and keeps its own bookkeeping.
        return false;
    }

private:
    xcb_connection_t* connection;

    // The modal window may be shown but not viewable yet (its map still on its way): the server
    // refuses the focus then, and it is asked again a little later.
    void forward(QWindow* modal, int attempt)
    {
        if (!modal->handle() || !modal->isVisible())
            return;
        const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(
            connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(modal->winId()), XCB_CURRENT_TIME);
        xcb_generic_error_t* error = xcb_request_check(connection, cookie);
        if (!error)
            return;
        std::free(error);
        if (attempt >= 50)
            return;
        QPointer<QWindow> target(modal);
        QTimer::singleShot(20, modal, [this, target, attempt] {
            if (target && blockingModal(windowFor(focusedWindow())) == target)
                forward(target, attempt + 1);
        });
    }

    xcb_window_t focusedWindow() const
    {
        const std::unique_ptr<xcb_get_input_focus_reply_t, FreeDeleter> reply(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return reply ? reply->focus : xcb_window_t(XCB_NONE);
    }

    static QWindow* windowFor(xcb_window_t id)
    {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* window : windows) {
            if (window->handle() && xcb_window_t(window->winId()) == id)
                return window;
        }
        return nullptr;
    }
};

} // namespace

namespace ModalFocusForwarder {

void install()
{
    auto* app = qGuiApp;
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Once per application: later calls find the filter in place.
    static QPointer<QCoreApplication> installedFor;
    if (!connection || installedFor == app)
        return;
    installedFor = app;
    auto* filter = new FocusInFilter(connection);
    app->installNativeEventFilter(filter);
    QObject::connect(app, &QObject::destroyed, [filter] { delete filter; });
}

} // namespace ModalFocusForwarder
