/*
 * Holds the one password typed for an archive and tries it on encrypted members.
 * OpenWithPassword() first uses the password already known and calls ask() when none fits; an
 * empty answer sets a mark that makes later calls to ask() refuse without a prompt.
 */
#include "installer/engine/zippassword.h"

#include "installer/engine/installerstate.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

namespace installer {

namespace {
// Tries of one member with a password typed for it before it is given up.
constexpr int kPasswordTries = 3;
} // namespace

PasswordSource::~PasswordSource()
{
    WipeSecret(m_password);
}

bool PasswordSource::ask()
{
    if (m_state.ZipPasswordRefused)
        return false;
    QString answer = platform::prompts().input(
        platform::InputRequest{QStringLiteral("Please Enter The Password!"), QStringLiteral("Torvex"), QString()});
    if (answer.isEmpty()) {
        m_state.ZipPasswordRefused = true;
        return false;
    }
    WipeSecret(m_password);
    m_password = platform::toAnsi(answer);
    answer.fill(QChar(u' '));
    m_known = true;
    return true;
}

bool OpenWithPassword(ZipReader &zip, qint64 index, bool encrypted, PasswordSource &passwords,
                      ZipReader::Member &member)
{
    if (!encrypted)
        return zip.openMember(index, nullptr, member) == ZipReader::OpenResult::Opened;
    // Four passes for three prompts: with nothing known, pass 0 only asks, passes 1 to 3 test one
    // answer each, and a wrong one in pass 3 ends it without asking again.
    for (int tries = 0; tries <= kPasswordTries; ++tries) {
        if (passwords.known()) {
            const ZipReader::OpenResult result = zip.openMember(index, passwords.known(), member);
            if (result == ZipReader::OpenResult::Opened)
                return true;
            if (result == ZipReader::OpenResult::Failed)
                return false;
        }
        if (tries == kPasswordTries || !passwords.ask())
            return false;
    }
    return false;
}

} // namespace installer
