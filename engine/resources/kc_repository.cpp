/*
 * Looks up, adds and releases the records of one repository's name map; the map only points at
 * records, and releasing a record leaves it in the map.
 */
#include "engine/resources/kc_repository.h"

#include "engine/resources/ks_resource.h"

namespace KEL
{
KS_RESOURCE* KC_REPOSITORY::fFind(const std::string& name) const
{
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : found->second;
}

KS_RESOURCE* KC_REPOSITORY::fFindByObject(const void* object) const
{
    // A linear scan in name order; the first record holding the object answers.
    for (const auto& [name, resource] : m_entries)
        if (resource->fHolds(object))
            return resource;
    return nullptr;
}

void KC_REPOSITORY::fAdd(KS_RESOURCE* resource)
{
    m_entries[resource->m_name] = resource;
}

int KC_REPOSITORY::fFreeUnreferenced()
{
    int released = 0;
    for (const auto& [name, resource] : m_entries)
    {
        // Released records stay mapped, so a later load finds them by name.
        if (resource->m_loaded && resource->m_references <= 0)
        {
            KS_RESOURCE::fRelease(resource);
            ++released;
        }
    }
    return released;
}
} // namespace KEL
