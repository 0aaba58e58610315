<Project>
  <PropertyGroup Name="hero" Type="Skeleton" Version="1" />
  <Content><ObjectData Name="Skeleton" /></Content>
</Project>
