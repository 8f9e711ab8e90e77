/*
 * Registers small observers with a messenger, broadcasts events and compares the text the
 * observers write with the expected lines. An event is matched by its exact type, and observers
 * are called one after another within BroadcastMessage, in the order they were added. Because the
 * observers of a test write to one shared Log, its lines show the order across observers,
 * including that of nested broadcasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Messenger.h"

namespace {

using Velmora::CMessenger;
using Velmora::IObserver;

// The two events have the same fields, so only their type can decide who receives them.
struct WillShowEv {
    std::string m_puzzleId;
    bool m_isShow = false;
};
struct DidShowEv {
    std::string m_puzzleId;
    bool m_isShow = false;
};
struct BaseEv {
    int m_n = 0;
};
// Converts to BaseEv without a cast, so a delivery based on convertibility would reach
// BaseObserver.
struct DerivedEv : BaseEv {};

struct Log {
    std::vector<std::string> lines;
};

class WillObserver : public IObserver<WillShowEv> {
public:
    WillObserver(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void ReceiveMessage(WillShowEv ev) override { m_log.lines.push_back(m_name + ":will:" + ev.m_puzzleId); }

private:
    Log& m_log;
    std::string m_name;
};

// One object registered once for two events; the event type picks the overload.
class BothObserver : public IObserver<WillShowEv>, public IObserver<DidShowEv> {
public:
    explicit BothObserver(Log& log) : m_log(log) {}
    void ReceiveMessage(WillShowEv ev) override { m_log.lines.push_back("both:will:" + ev.m_puzzleId); }
    void ReceiveMessage(DidShowEv ev) override {
        m_log.lines.push_back(std::string("both:did:") + (ev.m_isShow ? "show" : "hide"));
    }

private:
    Log& m_log;
};

class BaseObserver : public IObserver<BaseEv> {
public:
    void ReceiveMessage(BaseEv) override { ++m_count; }
    int m_count = 0;
};

// Listens to no event type, yet is a full member: it can be added and is counted.
class Silent : public IObserver<> {};

TEST(MessengerTest, DeliversOnlyToObserversOfTheExactEventTypeInRegistrationOrder) {
    Log log;
    WillObserver will1(log, "w1"), will2(log, "w2");
    BothObserver both(log);
    Silent silent;
    CMessenger m;
    m.AddObserver(&will2);
    m.AddObserver(&silent);
    m.AddObserver(&both);
    m.AddObserver(&will1);
    m.AddObserver(&will2);  // a second add changes nothing

    m.BroadcastMessage(WillShowEv{"p1", true});
    m.BroadcastMessage(DidShowEv{"p1", false});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"w2:will:p1", "both:will:p1", "w1:will:p1", "both:did:hide"}));
    // Five adds, one of them a repeat. Silent counts although it wrote nothing.
    EXPECT_EQ(m.Count(), 4u);
}

TEST(MessengerTest, ObserverOfABaseEventHearsNothingOfADerivedOne) {
    BaseObserver base;
    CMessenger m;
    m.AddObserver(&base);
    m.BroadcastMessage(DerivedEv{});
    EXPECT_EQ(base.m_count, 0);
    // Shows that the observer was registered all along, so the zero above comes from the event's
    // type.
    m.BroadcastMessage(BaseEv{});
    EXPECT_EQ(base.m_count, 1);
}

TEST(MessengerTest, RemoveReportsMembershipAndStopsDelivery) {
    Log log;
    WillObserver a(log, "a"), b(log, "b");
    CMessenger m;
    m.BroadcastMessage(WillShowEv{"nobody"});  // an empty messenger is fine
    m.AddObserver(&a);
    m.AddObserver(&b);
    // The cast gives the null pointer a type. Null, a stranger and an observer already removed all
    // yield false.
    EXPECT_FALSE(m.RemoveObserver(static_cast<IObserver<>*>(nullptr)));
    Silent stranger;
    EXPECT_FALSE(m.RemoveObserver(&stranger));
    EXPECT_TRUE(m.RemoveObserver(&a));
    EXPECT_FALSE(m.RemoveObserver(&a));
    m.BroadcastMessage(WillShowEv{"x"});
    EXPECT_EQ(log.lines, std::vector<std::string>{"b:will:x"});
}

TEST(MessengerTest, NestedBroadcastCompletesBeforeTheOuterOneGoesOn) {
    Log log;
    CMessenger m;
    class Relay : public IObserver<WillShowEv> {
    public:
        Relay(CMessenger& m, Log& log) : m_m(m), m_log(log) {}
        void ReceiveMessage(WillShowEv ev) override {
            m_log.lines.push_back("relay");
            m_m.BroadcastMessage(DidShowEv{ev.m_puzzleId, true});
        }
        CMessenger& m_m;
        Log& m_log;
    } relay(m, log);
    BothObserver both(log);
    // Relay has to come first. It does not listen for DidShowEv, so the nested broadcast reaches
    // only both, which hears of it before the outer WillShowEv arrives.
    m.AddObserver(&relay);
    m.AddObserver(&both);
    m.BroadcastMessage(WillShowEv{"p"});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"relay", "both:did:show", "both:will:p"}));
}

TEST(MessengerTest, GenericMessengerTakesOnlyItsMemberType) {
    Log log;
    WillObserver a(log, "a");
    Velmora::CGenericMessenger<WillObserver> m;
    m.AddObserver(&a);
    // The repeated add is ignored here too, or "a:will:g" would appear twice.
    m.AddObserver(&a);
    m.BroadcastMessage(WillShowEv{"g"});
    m.BroadcastMessage(DidShowEv{"g"});
    EXPECT_EQ(log.lines, std::vector<std::string>{"a:will:g"});
    EXPECT_TRUE(m.RemoveObserver(&a));
}

}  // namespace
