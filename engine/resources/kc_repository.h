#pragma once
// One named repository: a folder or a ZIP archive under Resources, with the
// password of its first registration and its records by name.
#include <map>
#include <string>

namespace KEL
{
class KS_RESOURCE;

class KC_REPOSITORY
{
  public:
    std::string m_name;     // path relative to Resources
    std::string m_password; // empty when none
    std::map<std::string, KS_RESOURCE*> m_entries;

    KC_REPOSITORY(const std::string& name, const std::string& password) : m_name(name), m_password(password)
    {
    }

    KS_RESOURCE* fFind(const std::string& name) const;
    // Only a loaded record holds an object: a released record's old pointer never matches.
    KS_RESOURCE* fFindByObject(const void* object) const;
    // Maps the record's name to it; an earlier record of that name leaves the map.
    void fAdd(KS_RESOURCE* resource);
    // Releases every loaded record that nobody references; answers how many.
    int fFreeUnreferenced();
    std::map<std::string, KS_RESOURCE*>& fGetEntries() { return m_entries; }
};
} // namespace KEL
