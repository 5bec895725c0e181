#pragma once

#include <QString>

// Ordering of version texts such as "2.1.0" and "2.1.0.beta6".

// 1 when a is newer, -1 when b is newer, 0 when both name the same version ("2.1" equals "2.1.0").
// A "beta" part lies below every release part; a part that is no number lies below everything.
int compareVersions(const QString& a, const QString& b);
// Whether every part is a number, a last "beta" part aside.
bool isValidVersion(const QString& text);
