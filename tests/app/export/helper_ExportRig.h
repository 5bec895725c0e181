#pragma once

#include "export/ImageExporter.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_ImageFixtures.h"
#include "helper_TestLoadScheduler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPainter>
#include <QWidget>

#include <memory>

#include <sys/resource.h>

// A filled rectangle with a border, standing in for any item kind.
class SolidItem : public GraphicsItem
{
public:
    SolidItem(const QRectF& rect, const QColor& fill)
        : m_rect(rect)
        , m_fill(fill)
    {
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(m_rect, m_fill);
        paintSelectionOutline(painter);
    }
    bool hasItemBorder() const override { return true; }
    bool acceptsChildren() const override { return true; }

private:
    QRectF m_rect;
    QColor m_fill;
};

// What one render handed to its completion.
struct RenderOutcome
{
    bool called = false;
    QImage image;
    bool canceled = false;
    QList<Error> errors;
    bool onGuiThread = false;
};

// An exporter on a loader thread of its own over a scene, with the notices it queues recorded.
class ExportRig
{
public:
    // Without the image library for tests that bring their own (an image cache fixture), whose
    // images table the exporter then reads.
    explicit ExportRig(bool startLibrary = true, SceneSerializer* images = nullptr);
    ~ExportRig();

    // Adds a top-level item (or, with a parent, a child) to the scene.
    SolidItem* addSolid(const QRectF& rect, const QColor& fill, GraphicsItem* parent = nullptr);
    RenderOutcome render(const QList<GraphicsItem*>& items, ImageExporter::GraphicsItemsRenderOptions options,
                         const QRectF& source, QSize size, QSize maxSize = QSize(20000, 20000), bool exact = false);
    // Waits until no job of the scheduler runs.
    bool waitIdle();
    QList<Error> queuedErrors();

    std::unique_ptr<ImageLibraryFixture> library;
    QWidget window;
    GridHandler grid;
    GraphicsScene scene;
    TestLoadScheduler scheduler;
    FakeSceneSerializer serializer;
    ToastHandler toasts;
    PlatformHandler platform;
    ImageExporter* exporter = nullptr;

private:
    QMutex mutex;
    QList<Error> errors;
    qint64 nextId = 1;
};

// The address space the process may still grow by is capped for the life of the object, so that a
// large image cannot be allocated whatever the machine has.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(qint64 headroom);
    ~AddressSpaceCap();
    bool active = false;

private:
    rlimit saved {};
};

// Pixels that differ by at most the tolerance per channel count as the colour.
bool sameColor(QRgb pixel, const QColor& color, int tolerance = 2);
