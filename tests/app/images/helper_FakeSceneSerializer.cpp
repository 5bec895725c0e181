/*
 * Builds the one sqliteerr Error that the fake's refusals share, getSceneState among them.
 */
#include "helper_FakeSceneSerializer.h"

#include "core/ErrorCodes.h"
#include "images/ImageData.h"
#include "storage/SceneStateData.h"

Result<SceneStateData> FakeSceneSerializer::getSceneState()
{
    return unused();
}

Error FakeSceneSerializer::unused()
{
    return Error(ErrorCodes::sqliteerr, { QStringLiteral("not in this test") });
}
