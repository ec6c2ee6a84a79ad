#pragma once

#include <QString>

#include <functional>

class PageContext;

// The load of the user's facts after a login and from the side bar's
// "Dashboard": the profile's rows into the session (caption and value, as
// the Profil page shows them, with the subordinate counts), the side bar's
// identity and "Bawahan" item, and the server's maintenance. The rows are
// rebuilt from nothing, so a load that fails leaves an empty profile, never
// the one of an earlier login; a step that fails is told and ends the load,
// the rows found until then stay. `trace` hears each step as it starts.
struct ProfileLoad {
    bool profile = false;  // the profile itself loaded
    bool complete = false; // and every step after it
};
ProfileLoad loadProfile(PageContext& ctx, const std::function<void(const QString&)>& trace);
