#pragma once

#include "installer/engine/zipreader.h"

#include <QByteArray>

namespace installer {

struct InstallerState;

// The password typed for one archive, wiped when it goes; the refused mark lives with the wizard
// values and lasts until the program ends.
class PasswordSource {
public:
    explicit PasswordSource(InstallerState &state) : m_state(state) {}
    ~PasswordSource();
    PasswordSource(const PasswordSource &) = delete;
    PasswordSource &operator=(const PasswordSource &) = delete;

    const QByteArray *known() const { return m_known ? &m_password : nullptr; }
    // Asks the person ("Please Enter The Password!"); false, and the mark set for good, when the
    // answer is empty; false at once while the mark is set.
    bool ask();

private:
    InstallerState &m_state;
    QByteArray m_password;
    bool m_known = false;
};

// Opens a member, asking for the password when it is encrypted and none known fits (a few tries
// for one member at most).
bool OpenWithPassword(ZipReader &zip, qint64 index, bool encrypted, PasswordSource &passwords,
                      ZipReader::Member &member);

} // namespace installer
