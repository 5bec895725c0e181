#pragma once

#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QTemporaryDir>

#include <memory>

// What the canvas tools need around them in a test: a private, empty settings file and the
// process's action handler, and with a board also a history, a grid and a scene. Made in a case's
// init and gone in its cleanup; torn down in the reverse order.
class ToolEnvironment
{
public:
    enum class Board {
        None,
        Scene,
    };

    explicit ToolEnvironment(const QString& settingsName, Board board = Board::None,
                             const QString& version = QStringLiteral("1.0.0"))
    {
        SettingsHandler::setSettingsFilePath(folder.filePath(settingsName));
        settings = std::make_unique<SettingsHandler>(version);
        settingsHandler = settings.get();
        actions = new ActionHandler(nullptr);
        ActionHandler::setInstance(actions);
        if (board == Board::Scene) {
            history = std::make_unique<CommandHandler>();
            grid = std::make_unique<GridHandler>();
            scene = std::make_unique<GraphicsScene>(nullptr, history.get(), grid.get());
        }
    }

    ~ToolEnvironment()
    {
        scene.reset();
        grid.reset();
        history.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        settingsHandler = nullptr;
        settings.reset();
    }

    // Whether the settings file has a folder to live in.
    bool isValid() const { return folder.isValid(); }

    ToolEnvironment(const ToolEnvironment&) = delete;
    ToolEnvironment& operator=(const ToolEnvironment&) = delete;

    ActionHandler* actions = nullptr;
    std::unique_ptr<CommandHandler> history;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<GraphicsScene> scene;

private:
    QTemporaryDir folder;
    std::unique_ptr<SettingsHandler> settings;
};
