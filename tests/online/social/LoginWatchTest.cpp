/*
 * Judges the addresses a login page moves to, and builds the address and random values that start
 * such a login. The start address carries a state and a code challenge, and when the network
 * redirects back, decide() compares the returned state with the one the watch was made with. An
 * address that is not the redirect is loaded or blocked, while one that is ends in success or
 * failure. A watch remembers that its state was used, so the table tests make a new one for each
 * row.
 */
#include "online/social/LoginWatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr char kRedirect[] = "https://www.quenlix.example/games/zibble-sky/";
constexpr char kState[] = "0123456789abcdef0123456789abcdef";

using V = LoginWatch::Verdict;

// The expected code is given decoded, and is empty for every verdict but Exchange.
struct Case {
    const char* what;
    std::string address;
    V verdict;
    const char* code;
};

}  // namespace

TEST(LoginWatch, FacebookAddressesAreJudgedByExactRedirectMatchAndState) {
    const std::string r = kRedirect;
    const std::string s = kState;
    // Scheme, host, port and path must all match before the parameters count, so a near miss is
    // loaded like any other page and its code ignored. Host case does not matter, and port 443
    // equals no port under https, whereas 8443 is a different place. Once the redirect matches,
    // anything short of a code with the right state fails. An error parameter wins even over a
    // valid code, and parameters in the fragment are not read.
    const Case cases[] = {
        {"code and state", r + "?code=AQ%2Bx9&state=" + s, V::Exchange, "AQ+x9"},
        {"parameters in any order, a fragment after", r + "?state=" + s + "&code=C1#_=_", V::Exchange, "C1"},
        {"port given as the default", "https://www.quenlix.example:443/games/zibble-sky/?code=C2&state=" + s,
         V::Exchange, "C2"},
        {"host in capitals", "https://WWW.Quenlix.Example/games/zibble-sky/?code=C3&state=" + s, V::Exchange, "C3"},
        {"wrong state", r + "?code=C&state=ffffffffffffffffffffffffffffffff", V::Failed, ""},
        {"missing state", r + "?code=C", V::Failed, ""},
        {"state only as a substring", r + "?code=C&xstate=" + s, V::Failed, ""},
        {"no code", r + "?state=" + s, V::Failed, ""},
        {"code only in the fragment", r + "?state=" + s + "#code=C", V::Failed, ""},
        {"error parameters", r + "?error=access_denied&error_reason=user_denied&error_description=No&state=" + s,
         V::Failed, ""},
        {"error even with a code", r + "?code=C&error=x&state=" + s, V::Failed, ""},
        {"a host that ends like ours", "https://www.quenlix.example.evil.example/games/zibble-sky/?code=C&state=" + s,
         V::Load, ""},
        {"our path on another host", "https://evil.example/games/zibble-sky/?code=C&state=" + s, V::Load, ""},
        {"our host as a user part", "https://www.quenlix.example@evil.example/games/zibble-sky/?code=C&state=" + s,
         V::Load, ""},
        {"http for https", "http://www.quenlix.example/games/zibble-sky/?code=C&state=" + s, V::Load, ""},
        {"another port", "https://www.quenlix.example:8443/games/zibble-sky/?code=C&state=" + s, V::Load, ""},
        {"another path", "https://www.quenlix.example/games/zibble-sky/more?code=C&state=" + s, V::Load, ""},
        {"the path without its slash", "https://www.quenlix.example/games/zibble-sky?code=C&state=" + s, V::Load, ""},
        {"the network's own pages", "https://www.facebook.com/login.php?next=" + r, V::Load, ""},
        {"the empty start page", "about:blank", V::Load, ""},
        {"a file", "file:///etc/passwd", V::Block, ""},
        {"a script", "javascript:alert(1)", V::Block, ""},
        {"data", "data:text/html,hi", V::Block, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop because an accepted state is spent; a shared watch would fail the
        // second valid row.
        LoginWatch watch(LoginWatch::Network::Facebook, kRedirect, kState);
        const LoginWatch::Decision d = watch.decide(c.address);
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_EQ(d.code, c.code);
        if (d.verdict == V::Failed) {
            EXPECT_FALSE(d.reason.empty());
        }
    }
}

TEST(LoginWatch, AStateIsAcceptedOnce) {
    LoginWatch watch(LoginWatch::Network::Facebook, kRedirect, kState);
    const std::string address = std::string(kRedirect) + "?code=C&state=" + kState;
    EXPECT_EQ(watch.decide(address).verdict, V::Exchange);
    EXPECT_EQ(watch.decide(address).verdict, V::Failed);  // replayed
    // without a state of its own (the random source failed) nothing is accepted
    LoginWatch none(LoginWatch::Network::Facebook, kRedirect, "");
    // Both states are empty here and so compare equal, which means that a plain comparison would
    // let the code through. An empty own state has to be refused separately.
    EXPECT_EQ(none.decide(std::string(kRedirect) + "?code=C&state=").verdict, V::Failed);
}

TEST(LoginWatch, TwitterTakesItsVerifierByName) {
    const std::string r = "https://www.quenlix.example/games/zibble-sky/";
    struct TwitterCase {
        std::string address;
        V verdict;
        const char* verifier;
    };
    // The verifier is found by its exact name in any position and returned decoded, V%3D1 as V=1.
    // The name my_oauth_verifier merely ends in the right text and must not match.
    const TwitterCase cases[] = {
        {r + "?oauth_token=T&oauth_verifier=V%3D1", V::Verified, "V=1"},
        {r + "?oauth_verifier=V2&oauth_token=T", V::Verified, "V2"},
        {r + "?oauth_token=T&my_oauth_verifier=X", V::Failed, ""},
        {r + "?denied=T", V::Failed, ""},
        {"https://api.twitter.com/oauth/authorize?oauth_token=T", V::Load, ""},
    };
    for (const TwitterCase& c : cases) {
        SCOPED_TRACE(c.address);
        // The empty state that makes a Facebook watch refuse everything is no obstacle here, as
        // the Twitter verdict rests on the verifier.
        LoginWatch watch(LoginWatch::Network::Twitter, r, "");
        const LoginWatch::Decision d = watch.decide(c.address);
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_EQ(d.verifier, c.verifier);
    }
}

TEST(LoginWatch, TheAuthorizeAddressCarriesEveryValueEncoded) {
    // The redirect's colon and slashes are escaped so that it stays a single parameter value,
    // while the hyphen and underscore of the challenge need no escaping.
    EXPECT_EQ(LoginWatch::authorizeAddress("https://www.facebook.com/dialog/oauth", "4242", kRedirect, kState, "E9M-_"),
              "https://www.facebook.com/dialog/oauth?client_id=4242"
              "&redirect_uri=https%3A%2F%2Fwww.quenlix.example%2Fgames%2Fzibble-sky%2F"
              "&state=0123456789abcdef0123456789abcdef&response_type=code&code_challenge=E9M-_"
              "&code_challenge_method=S256");
    // This base address already has a query, so the parameters are joined with & and not with a
    // second question mark. The & inside the client id becomes %26, as it would otherwise begin a
    // new parameter named b.
    EXPECT_EQ(LoginWatch::authorizeAddress("http://127.0.0.1:9/dialog?v=1", "a&b", "r", "s", "c"),
              "http://127.0.0.1:9/dialog?v=1&client_id=a%26b&redirect_uri=r&state=s&response_type=code"
              "&code_challenge=c&code_challenge_method=S256");
}

TEST(LoginWatch, PkceFollowsTheStandardAndRandomValuesDiffer) {
    // RFC 7636, appendix B
    EXPECT_EQ(LoginWatch::codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    std::set<std::string> states, verifiers;
    for (int i = 0; i < 20; ++i) {
        const std::string state = LoginWatch::randomState();
        const std::string verifier = LoginWatch::makeCodeVerifier();
        EXPECT_EQ(state.size(), 32u);
        EXPECT_EQ(state.find_first_not_of("0123456789abcdef"), std::string::npos);
        // 43 characters is the least the standard accepts for a verifier, so a shorter one could
        // be turned down by the server.
        EXPECT_EQ(verifier.size(), 43u);
        EXPECT_EQ(verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
                  std::string::npos);
        states.insert(state);
        verifiers.insert(verifier);
    }
    // A set drops duplicates, so 20 entries after 20 rounds mean that no value came twice.
    EXPECT_EQ(states.size(), 20u);
    EXPECT_EQ(verifiers.size(), 20u);
}
