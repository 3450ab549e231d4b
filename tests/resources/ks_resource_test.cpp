/*
 * Tests for the KS_RESOURCE record: the constructor splits a path into name and folder and leaves
 * every other field empty, fDropReference counts down and reports when nobody holds the record,
 * and fRelease empties a loaded record only once its count is zero. When it does, it resets type,
 * size and the loaded flag, leaves m_object as it was, and goes through the record's own m_release
 * function when one is set. A record that was never loaded passes through fRelease untouched, and
 * a null record ends the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/resources/ks_resource.h"

using namespace KEL;

namespace
{
TEST(RESOURCE_RECORD, PathSplitsAtTheLastSlash)
{
    struct CASE
    {
        const char* m_path;
        const char* m_name;
        const char* m_folder;
    };
    // The split happens at the last '/', and the folder keeps that slash: "a/b/c.xml" gives name
    // "c.xml" and folder "a/b/". A path ending in '/' ("dir/") is not split at all, and an empty
    // path gives two empty parts.
    const CASE cases[] = {
        {"ui/logo.png", "logo.png", "ui/"},
        {"logo.png", "logo.png", ""},
        {"a/b/c.xml", "c.xml", "a/b/"},
        {"dir/", "dir/", ""},
        {"", "", ""},
    };
    for (const CASE& each : cases)
    {
        KS_RESOURCE record(each.m_path);
        EXPECT_EQ(record.m_name, each.m_name) << each.m_path;
        EXPECT_EQ(record.m_folder, each.m_folder) << each.m_path;
        // Whatever the path, a new record has no key, no size, no object, no holders, type
        // KC_RESOURCE_NONE and is not loaded.
        EXPECT_TRUE(record.m_key.empty());
        EXPECT_EQ(record.m_size, 0);
        EXPECT_EQ(record.m_object, nullptr);
        EXPECT_EQ(record.m_references, 0);
        EXPECT_EQ(record.m_type, KC_RESOURCE_NONE);
        EXPECT_FALSE(record.m_loaded);
    }
}

// Starting from 2, the first drop leaves 1 and answers false, and the second leaves 0 and answers
// true. A third drop takes the count to -1 with no floor and still answers true, so the answer
// means "zero or fewer".
TEST(RESOURCE_RECORD, DropReferenceAnswersWhetherNobodyIsLeft)
{
    KS_RESOURCE record("a");
    record.m_references = 2;
    EXPECT_FALSE(KS_RESOURCE::fDropReference(&record));
    EXPECT_TRUE(KS_RESOURCE::fDropReference(&record));
    EXPECT_EQ(KS_RESOURCE::fGetReferences(&record), 0);
    EXPECT_TRUE(KS_RESOURCE::fDropReference(&record));
    EXPECT_EQ(KS_RESOURCE::fGetReferences(&record), -1);
}

// A record holding a byte buffer, as the loader leaves it.
void fLoadBuffer(KS_RESOURCE& record, int references)
{
    // Four bytes are copied so the terminating zero of "abc" is included, matching m_size 4.
    void* bytes = std::malloc(4);
    std::memcpy(bytes, "abc", 4);
    record.m_object = bytes;
    record.m_size = 4;
    record.m_type = KC_RESOURCE_BUFFER;
    record.m_loaded = true;
    record.m_references = references;
}

TEST(RESOURCE_RECORD, ReleaseFreesOnlyWhenNobodyHoldsIt)
{
    KS_RESOURCE record("sound.ogg");
    fLoadBuffer(record, 2);
    // With two holders the release changes nothing, and the record still reports a loaded byte
    // buffer.
    KS_RESOURCE::fRelease(&record);
    EXPECT_TRUE(record.m_loaded);
    EXPECT_EQ(record.m_type, KC_RESOURCE_BUFFER);
    EXPECT_EQ(record.m_size, 4);
    EXPECT_TRUE(record.fIsLoadedByteBuffer());

    // The count is forced to zero so the next release empties the record.
    record.m_references = 0;
    void* held = record.m_object;
    KS_RESOURCE::fRelease(&record);
    EXPECT_FALSE(record.m_loaded);
    EXPECT_EQ(record.m_type, KC_RESOURCE_NONE);
    EXPECT_EQ(record.m_size, 0);
    EXPECT_EQ(record.m_references, 0);
    EXPECT_EQ(record.m_object, held) << "the object field is left as it was";
    // The stale pointer no longer counts as held, and the buffer is no sound data.
    EXPECT_FALSE(record.fHolds(held));
    EXPECT_FALSE(record.fIsLoadedByteBuffer());
}

// m_loaded stays false here, so release leaves even a negative count and a non-NONE type as they
// were.
TEST(RESOURCE_RECORD, ReleaseLeavesARecordThatIsNotLoaded)
{
    KS_RESOURCE record("x");
    record.m_type = KC_RESOURCE_RAW;
    record.m_size = 9;
    record.m_references = -3;
    KS_RESOURCE::fRelease(&record);
    EXPECT_EQ(record.m_type, KC_RESOURCE_RAW);
    EXPECT_EQ(record.m_size, 9);
    EXPECT_EQ(record.m_references, -3);
}

TEST(RESOURCE_RECORD_DEATH, ReleaseOfNothingEndsTheProcess)
{
    // EXPECT_DEATH runs the call in a child process and needs its error output to match the
    // pattern "res".
    EXPECT_DEATH(KS_RESOURCE::fRelease(nullptr), "res");
}
} // namespace

namespace
{
// Written by fCountRelease so the test can see how often, and on which object, the record's
// release function ran.
int gReleases = 0;
void* gReleasedObject = nullptr;

// Installed as a record's m_release. It counts each call and keeps the object it was handed.
void fCountRelease(KS_RESOURCE* resource)
{
    ++gReleases;
    gReleasedObject = resource->m_object;
}
} // namespace

TEST(RESOURCE_RECORD, ReleaseUsesTheRecordsOwnFunctionOnceNobodyHoldsIt)
{
    gReleases = 0;
    int object = 7;
    KS_RESOURCE record("doc.xml");
    record.m_object = &object;
    record.m_type = KC_RESOURCE_XML;
    record.m_release = &fCountRelease;
    record.m_loaded = true;
    record.m_references = 1;
    KS_RESOURCE::fRelease(&record);
    EXPECT_EQ(gReleases, 0) << "still held";

    // At zero holders the release calls fCountRelease once with the local object, then clears
    // type, the loaded flag and m_release.
    record.m_references = 0;
    KS_RESOURCE::fRelease(&record);
    EXPECT_EQ(gReleases, 1);
    EXPECT_EQ(gReleasedObject, &object);
    EXPECT_FALSE(record.m_loaded);
    EXPECT_EQ(record.m_type, KC_RESOURCE_NONE);
    EXPECT_EQ(record.m_release, nullptr) << "the next object brings its own";
    // The record is no longer loaded, so this third release calls nothing.
    KS_RESOURCE::fRelease(&record);
    EXPECT_EQ(gReleases, 1) << "a released record frees nothing twice";
}
