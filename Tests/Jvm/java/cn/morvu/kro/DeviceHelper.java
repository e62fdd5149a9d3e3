package cn.morvu.kro;

import static cn.morvu.kro.Calls.record;

public final class DeviceHelper {
    static String channel;

    public static int getVersionCode() { return record(1); }
    public static String getVersionName() { return record("1.0"); }
    public static String getDeviceVersion() { return record("17"); }
    public static String getDeviceName() { return record("jvm"); }
    public static String getDeviceId() { return record("test-device"); }
    public static String getLanguage() { return record("en"); }
    public static String getCountry() { return record("GB"); }
    public static int isWifiEnabled() { return record(1); }
    public static String getMetaData(String key) { return record(key.equals("KRO_CHANNEL") ? channel : null, key); }
    public static String getValue(String key) { return record("value", key); }
    public static void setValue(String key, String value) { record(null, key, value); }
    public static void createShortCut() { record(null); }
    public static void backToHome() { record(null); }
    public static void openUrl(String url) { record(null, url); }
    public static String URLEncode(String text) { return record(text, text); }
    public static String URLDecode(String text) { return record(text, text); }
}
