/*
 * Holds the names, picture and ids of one account and keeps the list of associated ids free of
 * repeats and of the account's own id. cSocialPlayer offers ids freely and relies on that filter.
 */
#include "social/players/cSocialPlayerData.h"

#include <algorithm>

namespace Brakken::BKSocial {

cSocialPlayerData::cSocialPlayerData(std::string id, std::string firstname, std::string lastname,
                                     std::shared_ptr<engine::Texture> avatar, bool underage)
    : m_ID(std::move(id)),
      m_FirstName(std::move(firstname)),
      m_LastName(std::move(lastname)),
      m_Avatar(std::move(avatar)),
      m_Underage(underage) {}

std::string cSocialPlayerData::FullName() const {
    // Two empty names are also equal, so they give an empty string, not a lone space.
    if (m_FirstName == m_LastName) return m_FirstName;
    return m_FirstName + " " + m_LastName;
}

void cSocialPlayerData::AddAdditionalId(const std::string& id) {
    if (id != m_ID && !ContainsAdditionalId(id)) m_AdditionalIDs.push_back(id);
}

std::string cSocialPlayerData::GetAdditionalId(int index) const {
    // Checked before the cast, since a negative index would become a huge one.
    if (index < 0 || index >= GetNumberOfAdditioalIds()) return {};
    return m_AdditionalIDs[static_cast<size_t>(index)];
}

bool cSocialPlayerData::ContainsAdditionalId(const std::string& id) const {
    return std::find(m_AdditionalIDs.begin(), m_AdditionalIDs.end(), id) != m_AdditionalIDs.end();
}

}  // namespace Brakken::BKSocial
