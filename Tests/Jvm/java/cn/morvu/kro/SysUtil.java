package cn.morvu.kro;

import static cn.morvu.kro.Calls.record;

public final class SysUtil {
    private static final SysUtil instance = new SysUtil();

    static Object rtnObject() { return instance; }

    public void TCAgentEvent(String id) { record(null, id); }
    public void TCAgentEvent(String id, String label) { record(null, id, label); }
    public void TCAgentEvent(String id, String label, JniTCAgentVal[] values) { record(null, id, label, values); }
    public void enableStat(int on) { record(null, on); }
    public void setJPushAlias(String alias) { record(null, alias); }
    public void UMeng_Feedback() { record(null); }
    public void UMeng_Share(int platform, String a, String b, String c, String d) { record(null, platform, a, b, c, d); }
    public void nativeCrashed() { record(null); }

    public String getMobileID() { return record("test-device"); }
    public String getPhoneNumber() { return record(null); }
    public String getIMSI() { return record(null); }
    public String getPackageName() { return record("cn.morvu.kro"); }
    public String getVersionName() { return record("1.0"); }
    public String getApplicationMetaData(String key) { return record(key.equals("DEFAULT_LANG") ? "EN" : key, key); }
    public String getBuildModel() { return record("jvm"); }
    public String getBuildManufacturer() { return record("jvm"); }
    public int getSystemAvaialbeMemorySize() { return record(512); }
    public void lanuchBrowser(String url) { record(null, url); }
    public void Reload() { record(null); }

    public boolean isNetworkConnected() { return record(true); }
    public boolean isWifiConnected() { return record(true); }
    public boolean isMobileConnected() { return record(false); }
    public int getConnectedType() { return record(3); }

    public void showDialog(String title, String text, String a, String b, String c, String id, boolean cancelable) {
        record(null, title, text, a, b, c, id, cancelable);
    }

    public void pickImageFromCamera(String file) { record(null, file); }
    public boolean pickPhotoFromGallery(String file) { return record(true, file); }
    public boolean cropImage(String from, String to) { return record(true, from, to); }

    public boolean isSDCardMounted() { return record(false); }
    public String getExternalStorageDirectory() { return record(null); }
    public String getCacheDir() { return record(null); }
    public String getExternalCacheDir() { return record(null); }
    public String getFilesDir() { return record(null); }

    static native void OnPickImageFromCamera(int result, String file);
    static native void OnPickPhotoFromGallery(int result, String file);
    static native void OnCropImage(int result, String file);
    static native void OnNetworkStatus(int status);
    static native void OnUserInteractionTimeout();
    static native void OnUMShare(int result);
    static native void nativePause();
    static native void nativeResume();
}
