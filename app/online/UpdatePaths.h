#pragma once

#include <QString>

// Checks of the paths an update server names. The server says what goes where in the
// installation; none of its paths may reach outside the folder it is meant for, neither by its
// own text nor through a link that already exists on the way.
namespace UpdatePaths {

// A path below its folder by its text alone: not empty, not absolute, no ".." part, and not the
// folder itself.
bool isPlainRelative(const QString& path);

// Whether folder/relative stays inside folder when every link that exists on the way is
// followed; the last part itself is followed only with resolveLast (an entry that is replaced or
// removed is acted on as it stands, a link's target is read through).
bool staysInside(const QString& folder, const QString& relative, bool resolveLast);

} // namespace UpdatePaths
