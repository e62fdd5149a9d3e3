package cn.morvu.kro;

public final class JniTCAgentVal {
    public String strKey;
    public int nType;
    public float fVal;
    public int nVal;
    public String strVal;

    @Override
    public String toString() {
        return strKey + " " + nType + " " + strVal + " " + nVal + " " + fVal;
    }
}
