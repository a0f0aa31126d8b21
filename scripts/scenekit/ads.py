"""The ads, analytics and consent objects of the scenes: the per-scene ad
hooks, and the services the splash creates (they survive scene loads)."""
from .prims import button, call, canvas, comp, fill, image, obj, text, ui


def ad_hooks(*extra, **fields):
    """The scene's ad hooks object: `Ads` (banners by its flags) and any further hook components."""
    return obj("Ads", components=[comp("Ads", **fields), *extra])


def _label(words, size, font_size, color, name="Label", pos=(0, 0)):
    return ui(name, pos, size, components=[text(words, font_size=font_size, raycast=False, color=color)])


def ads_services():
    """The ads service with its loading and no-internet screens, the
    rewarded-video adapter and the consent form, for the splash."""
    at = "AdsManager/AdsCanvas/"
    screen = {"size": [1280, 720]}
    ad_loading = obj("AdLoading", active=False, rect=screen, components=[image(color="#000000cc")],
                     children=[_label("Loading ad...", (800, 80), 40, "#ffffffff", name="Text")])
    no_internet = obj("NoInternet", active=False, rect=screen, components=[image(color="#000000cc")], children=[
        ui("Panel", (0, 20), (640, 360), components=[comp("Image", color="#f7f1e6ff", sprite="popup_panel")], children=[
            _label("No internet connection", (560, 60), 38, "#2a2420ff", name="Heading", pos=(0, 110)),
            _label("The game waits until the internet is back.", (560, 100), 26, "#6b6560ff", name="Message",
                   pos=(0, 20)),
            ui("Retry", (0, -110), (240, 80), components=[
                comp("Image", color="#3273d9ff", sprite="retry_button"),
                button(call("AdsManager", "InterntIsNotAvailable"))],
               children=[_label("Retry", (240, 80), 30, "#ffffffff")]),
        ])])
    service = comp(
        "AdsManager", withoutAds=False, useLowEndDeviceFlag=False, useInternetChecker=True, adsType=0, enableLogs=True,
        UseAppOpenAd=True, AppOpenAdID="cookery/app-open", BannerAdIDRight="cookery/banner-right",
        BannerAdIDLeft="cookery/banner-left", RectBannerAdID="cookery/rectangle",
        InterstitialAdID="cookery/interstitial", RewardedVideoAdID="cookery/rewarded",
        RewardedInsterstitialAdID="cookery/rewarded-interstitial", rectBannerPos=4,
        adloadingImage=at + "AdLoading", InterIsNotAvailImg=at + "NoInternet",
        RateUsLink="https://example.com/cookery/rate", MoreGamesLink="https://example.com/cookery/more-games",
        RemoveADPlayerPrefKey="RemoveADPlayerPrefKey")
    return [
        obj("AdsManager", components=[service], children=[
            obj("AdsCanvas", rect=screen, components=[canvas(override_sorting=True, sort_order=100)],
                children=[ad_loading, no_internet])]),
        obj("AdsManager1", components=[comp("AdsManager1", privacyPolicyLink="https://example.com/cookery/privacy")]),
        obj("GDPR", components=[comp("GDPRScript", testDeviceHashedId="6C0FFEE0C00C1E5DE5C7E57DEB1CE000")]),
    ]


SPRITES = {"popup_panel", "retry_button"}
