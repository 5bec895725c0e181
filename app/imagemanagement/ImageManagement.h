#pragma once

#include "images/ImageModifier.h"

#include <QMetaType>
#include <QObject>
#include <QSize>
#include <QString>

// The choices of "Manage images" and what they plan: the dialog hands out the options, the
// planner turns them into one change per distinct picture, the preview lists the changes and the
// handler gives them to the image modifier.
namespace ImageManagement {
Q_NAMESPACE

// Stored in the settings file by key text.
enum class DownscaleMode : qint32 {
    None = 0,
    Downscale = 1,
    Unscale = 2,
};
Q_ENUM_NS(DownscaleMode)

enum class LinkMode : qint32 {
    None = 0,
    Relink = 1,
    Embed = 2,
};
Q_ENUM_NS(LinkMode)

struct Options
{
    DownscaleMode downscaleMode = DownscaleMode::None;
    QSize downscaleMaxSize;
    bool optimize = false;
    QString format;
    bool discardCrop = false;
    LinkMode linkMode = LinkMode::None;
    QString exportPath;
    QString nameOverride;
    // Fills the naming template's %3; the dialog leaves it empty, the handler sets it on apply.
    QString sceneName;
    bool relinkLinked = false;
    bool relinkToExistingSource = false;
    bool replaceExisting = false;
};

// One planned change of one stored image (per distinct crop when cropped pixels are dropped): the
// first item's name and information, then the modifier's request.
struct ImageChange : ImageModifier::ImageModifyData
{
    QString name;
    QString infoHtml;
};

struct PreviewStats
{
    // Image items in the scene.
    qint32 images = 0;
    // Image items in scope: all of them without a selection, else those of the selected pictures.
    qint32 selected = 0;
    // Number of changes.
    qint32 affected = 0;
};

} // namespace ImageManagement
