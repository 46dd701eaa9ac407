// The stores page the SMS makes for itself, through the hooks the stores declare.
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/weapons/SMS.h"

void RegisterSmsPageHooks() {
  SmsPageHooks hooks;
  hooks.make = [](SMSClass* sms) { return new SmsDrawable(sms); };
  hooks.destroy = [](SmsDrawable* page) {
    page->DisplayExit();
    delete page;
  };
  hooks.update = [](SmsDrawable* page) { page->UpdateWeaponView(); };
  SetSmsPageHooks(hooks);
}
