#pragma once

#include <QByteArray>

// A scenery.cfg of `areas` areas as a user's big library looks: sections in shuffled order,
// a [General] block, a few cache sections, Windows-1252 titles, CR LF line ends. Area n lives in
// Addon Scenery\Area<n>.
QByteArray generateSceneryCfg(int areas, quint32 seed = 1);
