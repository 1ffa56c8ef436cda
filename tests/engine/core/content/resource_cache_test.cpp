/*
 * Follows masters and copies through the cache by the order in which they are destroyed: the first
 * resource added under a name is its master, and later ones are copies that depend on it.
 */
#include "engine/core/resources/resource_cache.h"

#include <gtest/gtest.h>

namespace {

class Cache : public testing::Test {
protected:
    struct Tagged : VResource {
        Tagged(std::string& graveyard, char tag) : graveyard(graveyard), tag(tag) {}
        ~Tagged() override { graveyard += tag; }

        std::string& graveyard;
        char tag;
    };

    VResource* Add(std::string_view name, char tag) { return m_cache.Add(name, std::make_unique<Tagged>(m_dead, tag)); }

    // Declared before the cache so that it outlives it: resources still held at the end write
    // their tags here.
    std::string m_dead;
    ResourceCache m_cache;
};

TEST_F(Cache, CopiesDieWithTheirShareAndMastersStay)
{
    VResource* const master = Add("a", 'A');
    m_cache.Release(Add("a", 'b'), true);
    m_cache.Release(master);
    // One release more than there are shares does no harm.
    m_cache.Release(master);
    EXPECT_EQ(m_dead, "b");
    EXPECT_EQ(m_cache.Find("a"), master);
    EXPECT_EQ(m_cache.Find("A"), nullptr);

    Add("a", 'c');
    m_cache.Clear();
    // Clear destroys the copy before the master it came from.
    EXPECT_EQ(m_dead, "bcA");
}

TEST_F(Cache, APurgedMasterOutlivesItsCopies)
{
    VResource* const master = Add("a", 'A');
    VResource* const copy = Add("a", 'b');
    m_cache.Release(master, true);
    EXPECT_EQ(m_dead, "");
    EXPECT_EQ(m_cache.Find("a"), nullptr);

    // The name is free again although the purged master still lives for its copy.
    VResource* const successor = Add("a", 'C');
    m_cache.Release(copy);
    EXPECT_EQ(m_dead, "bA");
    m_cache.Release(successor, true);
    EXPECT_EQ(m_dead, "bAC");
}

TEST_F(Cache, IdleMastersGoOneAtATimeAndAShareStartsTheirCountAgain)
{
    Add("used", 'U');
    m_cache.Release(Add("a", 'A'));
    m_cache.Release(Add("b", 'B'));
    m_cache.PurgeUnused(2);
    m_cache.Release(m_cache.ShareMaster("a"));
    // An idle master goes on the third purge: "b" has one behind it already, while "a" counts from
    // its new share. "used" is still held and stays.
    for (const char* dead : {"", "B", "BA", "BA"}) {
        m_cache.PurgeUnused(2);
        EXPECT_EQ(m_dead, dead);
    }
}

} // namespace
