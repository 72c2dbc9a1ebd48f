#pragma once
// The achievements screen's classes: "LayoutAchievements", "SocialCheck", "SocialSelector".

class Factory;

void registerAchievementClasses(Factory& registry);
