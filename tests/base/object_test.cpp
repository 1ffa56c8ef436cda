/*
 * Tests how objects are made from class names, how message arguments carry values of different
 * types, and how a state machine moves. The classes below are registered with the one factory that
 * the whole program shares, before any test runs. A test that takes over a name therefore has to
 * put the earlier registration back. The argument and state machine tests need no factory.
 */
#include "base/message_arg.h"
#include "base/object_factory.h"
#include "base/state_machine.h"

#include <gtest/gtest.h>

namespace {

class CClub : public IObject {
    DECLARE_CLASS(CClub, IObject);
};

class CPutter : public CClub {
    DECLARE_CLASS(CPutter, CClub);
};

/// Made only with the bag that it goes in.
struct Bag {
    int clubs = 0;
};
class CIron : public CClub {
    DECLARE_CLASS(CIron, CClub);

public:
    // The count shows how often the constructor ran, so a refused creation can be told from one
    // that was made and thrown away.
    explicit CIron(Bag& bag) : bag(bag) { ++bag.clubs; }
    Bag& bag;
};

REGISTER_CLASS(CClub);
REGISTER_CLASS(CPutter);
// The second name is the type that the maker must hand over; CClub and CPutter need none and
// ignore a bag that comes along.
REGISTER_CLASS_WITH(CIron, Bag);

namespace standin {
/// Takes the name of the club above for a while.
class CClub : public IObject {
    DECLARE_CLASS(CClub, IObject);
};
// Not registered above, so the name is unknown until the test below registers it.
class CWedge : public IObject {
    DECLARE_CLASS(CWedge, IObject);
};
} // namespace standin

TEST(CObjectFactory, CreatesByExactNameAndCastsAlongTheBases)
{
    const CObjectFactory& factory = CObjectFactory::Instance();
    EXPECT_TRUE(ObjectCast<CClub>(factory.Create("CPutter")));
    EXPECT_FALSE(ObjectCast<CPutter>(factory.Create("CClub")));
    EXPECT_FALSE(factory.Create("cclub"));
    EXPECT_TRUE(factory.Create("CPutter")->IsKindOf("CClub"));
    EXPECT_FALSE(factory.Create("CClub")->IsKindOf("CPutter"));
}

TEST(CObjectFactory, MakesAClassWithWhatItsMakerHandsAndNotWithout)
{
    const CObjectFactory& factory = CObjectFactory::Instance();
    Bag bag;
    int other = 0;
    EXPECT_FALSE(factory.Create("CIron"));
    // A context is matched by its type: an int is refused where a Bag is needed, and nothing is
    // constructed.
    EXPECT_FALSE(factory.Create("CIron", CreationContext::Of(other)));
    const auto iron = ObjectCast<CIron>(factory.Create("CIron", CreationContext::Of(bag)));
    ASSERT_TRUE(iron);
    EXPECT_EQ(&iron->bag, &bag);
    EXPECT_EQ(bag.clubs, 1);
    EXPECT_TRUE(ObjectCast<CPutter>(factory.Create("CPutter", CreationContext::Of(bag)))) << "it needs nothing";
}

TEST(CObjectFactory, GivesANameBackToTheClassThatHadItBeforeAStandIn)
{
    CObjectFactory& factory = CObjectFactory::Instance();
    // Kept by value before the replacements are registered, since registering a class under a name
    // in use displaces the one before. For CWedge the kept registration is empty.
    const CObjectFactory::Registration club = factory.Find("CClub");
    const CObjectFactory::Registration wedge = factory.Find("CWedge");
    ASSERT_EQ(club.info, &CClub::kClassInfo);
    EXPECT_FALSE(wedge.factory);

    const ClassRegistration<standin::CClub> clubStandIn;
    const ClassRegistration<standin::CWedge> wedgeStandIn;
    EXPECT_TRUE(ObjectCast<standin::CClub>(factory.Create("CClub")));
    // Creating by this name still works, but it would no longer make the class asked about: the
    // class information is compared, not just the name.
    EXPECT_FALSE(factory.CanCreate("CClub", CClub::kClassInfo));

    factory.Restore("CClub", club);
    factory.Restore("CWedge", wedge);
    EXPECT_TRUE(ObjectCast<CClub>(factory.Create("CClub")));
    EXPECT_TRUE(factory.CanCreate("CClub", CClub::kClassInfo));
    EXPECT_FALSE(factory.Create("CWedge")) << "a name that nobody had before is forgotten";
}

TEST(MessageArg, OwnsTextsAndTellsZeroFromNothing)
{
    // The temporary string is gone after this line, so the text can only be read back if the
    // argument keeps a copy of its own.
    const MessageArg text = std::string(40, 'x').c_str();
    EXPECT_EQ(text.AsText(), std::string(40, 'x'));
    EXPECT_EQ(MessageArg(0xFFFFFFFFu).AsInt(), -1);
    // An argument holding 0 differs from an empty one, although both read as 0.
    EXPECT_NE(MessageArg(0), MessageArg());
    EXPECT_EQ(MessageArg().AsInt(), 0);
    EXPECT_EQ(MessageArg(0).AsPointer<CClub>(), nullptr);
}

TEST(MessageArg, RemembersWhatItPointsTo)
{
    CClub club;
    const MessageArg pointer = &club;
    EXPECT_EQ(pointer.AsPointer<const CClub>(), &club);
    // A pointer may gain const when it is read but not lose it.
    EXPECT_FALSE(MessageArg(static_cast<const CClub*>(&club)).Holds<CClub>());
    // The death is expected in debug builds; in others the statement simply runs.
    EXPECT_DEBUG_DEATH(pointer.AsPointer<CPutter>(), "wrong type");
    EXPECT_DEBUG_DEATH(pointer.AsInt(), "wrong type");
}

TEST(CStateMachine, UnknownEventsLeadToStateZero)
{
    CStateMachine<int, int> machine;
    machine.AddTransition(0, 1, 9);
    // Same state and event as the line before, so 2 replaces 9 as the target.
    machine.AddTransition(0, 1, 2);
    machine.AddTransition(2, 1, 7);
    machine.SetState(2);
    // No transition starts from 7, so it is no state and the machine stays in 2.
    EXPECT_EQ(machine.Fire(1), 2) << "state 7 does not exist";
    EXPECT_EQ(machine.Fire(5), 0);
    EXPECT_EQ(machine.Peek(1), 2);
    // This was the only transition from state 2, so event 1 now ends at 0.
    machine.RemoveTransition(2, 1);
    EXPECT_EQ(machine.Fire(1), 0);
}

} // namespace
