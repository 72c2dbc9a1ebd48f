#pragma once
// What the login window makes of each address its browser is about to load. Pure: no browser, no
// network, no settings. The redirect is caught only at an exact match of the registered redirect
// address (scheme, host, port and path) and never loaded; its parameters are read by name from the
// query, and a Facebook redirect must bring back the window's own random state, once. Only http
// and https pages load (and the empty page a browser starts on).

#include <string>

class LoginWatch {
public:
    enum class Network { Facebook, Twitter };

    enum class Verdict {
        Load,      // an ordinary page: let it load
        Block,     // not a page we load (another scheme): refused, the window stays open
        Exchange,  // Facebook's redirect with its code: refused, the code goes to the token exchange
        Verified,  // Twitter's redirect with its verifier: refused, the login succeeded
        Failed,    // the redirect without a usable answer (an error, a wrong state ...): refused, the login failed
    };

    struct Decision {
        Verdict verdict = Verdict::Load;
        std::string code;      // Exchange: the authorisation code
        std::string verifier;  // Verified: the oauth_verifier
        std::string reason;    // Failed: why, for the log (never holds the code or state)
    };

    // redirect: the registered redirect address; state: what the authorisation request carried.
    LoginWatch(Network network, std::string redirect, std::string state);

    // Once per navigation the browser asks about. A state is accepted once: the second redirect
    // bearing it fails.
    Decision decide(const std::string& address);

    Network network() const { return m_network; }
    const std::string& state() const { return m_state; }

    // Facebook's authorisation address: the dialog with client_id, redirect_uri, state,
    // response_type=code and the PKCE challenge (S256), every value percent-encoded.
    static std::string authorizeAddress(const std::string& dialog, const std::string& clientId,
                                        const std::string& redirect, const std::string& state,
                                        const std::string& challenge);
    // 32 hexadecimal digits (128 bits) from the system's random source.
    static std::string randomState();
    // A PKCE code verifier: 43 characters of the unreserved set, 256 random bits.
    static std::string makeCodeVerifier();
    // BASE64URL(SHA256(verifier)) without padding.
    static std::string codeChallenge(const std::string& verifier);

    // The parts of an absolute address, for the exact match; false when it is none. Scheme and
    // host are lowered, the port is the scheme's default when absent.
    struct Address {
        std::string scheme, host, path, query, fragment;
        int port = 0;
    };
    static bool parseAddress(const std::string& text, Address& out);
    // The first parameter of the name in a query ("a=1&b=2"), percent-decoded; false when absent.
    static bool queryParameter(const std::string& query, const std::string& name, std::string& value);

private:
    Network m_network;
    std::string m_redirect;
    std::string m_state;
    bool m_stateUsed = false;
};
