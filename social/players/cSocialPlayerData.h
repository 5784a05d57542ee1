#pragma once
// One account of a social player at one service: its id, the ids of the player's other
// accounts ("associated ids"), the names and the picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Texture.h"

namespace Brakken::BKSocial {

class cSocialPlayerData {
public:
    cSocialPlayerData(std::string id, std::string firstname, std::string lastname,
                      std::shared_ptr<engine::Texture> avatar, bool underage);

    const std::string& ID() const { return m_ID; }
    const std::string& FirstName() const { return m_FirstName; }
    const std::string& LastName() const { return m_LastName; }
    // The first name when both names are equal (a user name given twice), else both joined by a space.
    std::string FullName() const;
    const std::shared_ptr<engine::Texture>& Avatar() const { return m_Avatar; }
    void SetAvatar(std::shared_ptr<engine::Texture> avatar) { m_Avatar = std::move(avatar); }
    bool Underage() const { return m_Underage; }
    void SetUnderage(bool underage) { m_Underage = underage; }
    const std::string& SoomlaUID() const { return m_SoomlaUID; }
    const std::vector<std::string>& AdditionalIDs() const { return m_AdditionalIDs; }

    void AddSoomlaUID(std::string uid) { m_SoomlaUID = std::move(uid); }
    // Lists `id` unless it is this account's own id or listed already.
    void AddAdditionalId(const std::string& id);
    // The id at `index`; empty outside the list.
    std::string GetAdditionalId(int index) const;
    int GetNumberOfAdditioalIds() const { return static_cast<int>(m_AdditionalIDs.size()); }
    bool ContainsAdditionalId(const std::string& id) const;

private:
    std::string m_ID;
    std::vector<std::string> m_AdditionalIDs;
    std::string m_SoomlaUID;
    std::string m_FirstName;
    std::string m_LastName;
    std::shared_ptr<engine::Texture> m_Avatar;
    bool m_Underage = false;
};

}  // namespace Brakken::BKSocial
